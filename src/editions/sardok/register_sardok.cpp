/*
 * Registers two editions that are judged separately, plus searches and forms that are registered
 * whichever edition applies. An edition's isActive tests the program, menu and edition value, and
 * its fill hands functions and forms to the extension places. One edition goes by the program name
 * and brings the toolbar; the other goes by the menu and brings the weighing forms and the timer
 * start. Both tests can hold for the same choice, so neither edition may rely on the other being
 * absent.
 */
#include "editions/sardok/register_sardok.h"

#include "editions/sardok/form_names.h"
#include "editions/sardok/purchase_orders.h"
#include "lib/editions/places.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/forms.h"
#include "lib/settings/sysvar.h"
#include "masterdata/codes/code_table.h"
#include "office/form_names.h"
#include "schema/afkomst.h"
#include "schema/comlvcer.h"
#include "schema/comlvgr.h"
#include "schema/comlvtr.h"
#include "schema/keuzes.h"
#include "schema/kwal.h"
#include "schema/landqz.h"
#include "ui/form/commands.h"
#include "ui/search/column_search.h"
#include "weighing/form_names.h"

#include <QApplication>
#include <QMainWindow>
#include <QToolBar>

namespace quendral {
namespace {

/// Runs the exports ("T") and the imports ("C") that are proposed, without showing their forms. The Export/Import
/// toolbar takes its place where that is switched on.
void tmqweightbar()
{
    // Read when the function runs, not at registration, so the settings must be loaded by then.
    if (sysvar.expimpbar)
        return;
    // Top-level widgets include dialogs and popups, hence the cast. Each call adds a new bar to
    // every main window, so it has to run once, after the window exists.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* mainWindow = qobject_cast<QMainWindow*>(window)) {
            QToolBar* weightbar = mainWindow->addToolBar("Export/Emport");
            // Qt's saveState and restoreState recognise a toolbar by its object name; renaming it
            // loses a position saved under the old name.
            weightbar->setObjectName("weightbar");
            // Errors are caught inside the click handler, because Qt does not support exceptions
            // leaving a slot through its event loop.
            weightbar->addAction("T", [] { reportingErrors([] { openForm(forms::export_, {true}); }); });
            weightbar->addSeparator();
            weightbar->addAction("C", [] { reportingErrors([] { openForm(forms::tmqimport, {true}); }); });
        }
    }
}

/// The site as its program's name makes it: the toolbar.
class Sardok final : public Edition {
public:
    QString name() const override { return "Sardok"; }
    bool isActive(const EditionChoice& choice) const override
    {
        // A prefix test: "sardok2" matches, "MYSARDOK" and an empty name do not.
        return choice.program.startsWith("SARDOK", Qt::CaseInsensitive);
    }

private:
    void fill(Extensions& places) override { places.fill(places::toolbars, std::function<void()>(tmqweightbar)); }
};

/// The site as its menu makes it, without an edition value: the intake weighing screen and the purchase orders.
class SardokMenu final : public Edition {
public:
    QString name() const override { return "SARDOK.MPR"; }
    bool isActive(const EditionChoice& choice) const override
    {
        // "-" counts as no edition value, like an empty one; another value switches this edition
        // off even when the menu matches. Case is ignored but blanks are not: "sardok.mpr"
        // matches, "SARDOK.MPR " does not.
        return (choice.value.isEmpty() || choice.value == "-") && choice.menu.toUpper() == "SARDOK.MPR";
    }

private:
    void fill(Extensions& places) override
    {
        places.form(FormRole::Screen, forms::weeg_sardok);
        places.form(FormRole::SecondSearch, forms::serweeg3);
        // Filling this place does not guarantee runs: the function checks the launch setting, the
        // menu and the interval again, and returns without a timer when one of them fails.
        places.fill(places::started, std::function<void()>(sardok::startPurchaseOrderTimer));
    }
};

void registerSearches()
{
    registerSearch(forms::serlvcer, [] {
        // Designated initializers must follow the order in which ColumnSearch declares its
        // members, so keep caption, index, returnkey, columns in that order.
        return ColumnSearch{.caption = "Opzoeken certificaten",
                            .index = Comlvcer::lvcer,
                            .returnkey = &Comlvcer::lt_typecer,
                            .columns = {column(&Comlvcer::lt_typecer), column(&Comlvcer::lt_verplicht),
                                        column(&Comlvcer::lt_ref).width(30)}};
    });
    registerSearch(forms::serlvgr2, [] {
        return ColumnSearch{
            .caption = "Opzoeken grondstoffen",
            .index = Comlvgr::lvpr,
            .returnkey = &Comlvgr::clg_prod,
            .columns = {column(&Comlvgr::clg_prod), column(&Comlvgr::clg_alert), column(&Comlvgr::clg_opm).width(30)}};
    });
    registerSearch(forms::serlvtr, [] {
        return ColumnSearch{.caption = "Opzoeken transporteurs",
                            .index = Comlvtr::lvtr,
                            .returnkey = &Comlvtr::clt_trsp,
                            .columns = {column(&Comlvtr::clt_trsp)}};
    });
    registerSearch(forms::serkwal, [] {
        return ColumnSearch{.caption = "Opzoeken kwaliteiten",
                            .index = Kwal::prkw,
                            .returnkey = &Kwal::kw_kwal,
                            .columns = {column(&Kwal::kw_kwal), column(&Kwal::kw_oms).width(30)}};
    });
    registerSearch(forms::serkeuze, [] {
        return ColumnSearch{.caption = "Opzoeken keuzes",
                            .index = Keuzes::prkwkz,
                            .returnkey = &Keuzes::kz_keuze,
                            .columns = {column(&Keuzes::kz_keuze), column(&Keuzes::kz_oms).width(30)}};
    });
    registerSearch(forms::serafk, [] {
        return ColumnSearch{.caption = "Opzoeken afkomst",
                            .index = Afkomst::lvprak,
                            .returnkey = &Afkomst::ak_afk,
                            .columns = {column(&Afkomst::ak_afk), column(&Afkomst::ak_oms).width(30)}};
    });
    // No returnkey is set here, so ColumnSearch's own default applies. The code column names the
    // same index for its order as the search itself.
    registerSearch(forms::serland, [] {
        return ColumnSearch{
            .caption = "Opzoeken landen",
            .index = Landqz::code,
            .columns = {column(&Landqz::lq_code).order(Landqz::code), column(&Landqz::lq_naam).width(30)}};
    });
    registerCodeTables({{"Landen", Landqz::lookup, {&Landqz::lq_naam}}});
}

} // namespace

void registerSardok()
{
    // Ownership of both editions moves to the registry.
    registerEdition(std::make_unique<Sardok>());
    registerEdition(std::make_unique<SardokMenu>());
    registerSearches();
    sardok::registerIntakeScreen();
    sardok::registerCombinationForms();
}

} // namespace quendral
