// "verbruik" shows the materials used on each module of a project and deletes them; "verbrart" adds them. Nothing is
// booked in the stock here and no price is computed.

#include "invoicing/projects/consumption_forms.h"

#include "invoicing/articles/sorted_choices.h"
#include "invoicing/form_names.h"
#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_mvpx.h"
#include "schema/f_pjhpx.h"
#include "schema/f_pjkpx.h"
#include "ui/data/filter_form.h"
#include "ui/forms.h"
#include "ui/search/column_search.h"

namespace quendral {
namespace {

/// "Add consumption line": the lines go in as typed, checked by nobody.
class ConsumptionLineDialog final : public tmqform {
public:
    ConsumptionLineDialog() : tmqform("Verbruikslijn toevoegen", {.windowing = {.modal = true}}) {}

private:
    // The one record behind all the fields; both buttons that add a line insert it as it stands.
    F_mvpx& r = bind<F_mvpx>();
    QString m_project;
    QString m_module;

    Layout layout() override
    {
        // The article field accepts a code that does not exist, because the user may type just its
        // beginning; takeArticle() then looks for a match within the chosen group.
        return Column{
            heading("Lijnen toevoegen"),
            Across{choice("Artikel", r.mv_grc, [] { return sortedRows(&F_grpx::gr_cod, &F_grpx::gr_oms, true); })
                       .named("cbxGroep")
                       .allowEmpty(),
                   key("", r.mv_art, F_arpx::lookup)
                       .named("keyArtikel")
                       .tablegroep(r.mv_grc)
                       .retgroep()
                       .allowinvalidinput()
                       .withoutDescription()
                       .changed([this] { takeArticle(); })},
            field(r.mv_oms).named("txtOms"),
            field(r.mv_aant).named("txtAantal").mask("99999999.99"),
            field("Aankoopprijs", r.mv_kp).named("txtPrijs").mask("99999999.99"),
            field("Factuur", r.mv_nrfak).named("txtFactuur"),
            Buttons{button("&Nieuwe Lijn", [this] { addAndGoOn(); }).named("btnNieuw").icon("list-add"),
                    okButton([this] { return insert(r), true; }), cancelButton()}};
    }

    bool initvar() override
    {
        // Both parameters must be stored before blank(), which copies them into the record.
        m_project = parameter(1).toString();
        m_module = parameter(2).toString();
        blank();
        return true;
    }

    // Resetting the record also empties its project and module, so they are filled in again for
    // every new line. Without them the line would not show under its module in the consumption
    // form.
    void blank()
    {
        r.resetRecord();
        r.mv_pj = m_project;
        r.mv_mod = m_module;
        r.mv_dat = today();
    }

    /// The first article of the group whose code begins with what was typed gives its description and price.
    void takeArticle()
    {
        // The typed code itself is kept. In a group with AB10 and AB20, typing "AB" takes the
        // description and price of AB10 but leaves "AB" in the line.
        const QString typed = r.mv_art.trimmed();
        const auto found =
            Cursor(F_arpx::arcod).prefix({r.mv_grc}).where(col(&F_arpx::ar_cod).beginsWith(typed)).firstRecord();
        if (found) {
            // Cut to the width of the line's own description field, which need not be that of the
            // article.
            r.mv_oms = found->ar_omn.left(fieldOf(&F_mvpx::mv_oms).width);
            r.mv_kp = found->ar_akp;
        } else {
            r.mv_oms.clear();
        }
        // Once a code is typed the quantity is the next thing to enter; after emptying the field
        // the focus stays where it is.
        if (!typed.isEmpty())
            focusOn(fieldOf(&F_mvpx::mv_aant));
    }

    // The insert must come first, because blank() wipes the same record. The focus returns to the
    // group, so a series of lines can be typed without leaving the dialog.
    void addAndGoOn()
    {
        insert(r);
        blank();
        focusOn(fieldOf(&F_mvpx::mv_grc));
    }
};

/// "Material consumption": a project, its modules, and the lines of the module under the cursor.
class ConsumptionForm final : public tmqform {
public:
    ConsumptionForm() : tmqform("Materiaalverbruik") {}

private:
    QString m_project;
    // Both grids are filled in by as() in layout(), so they are null before that; currentModule()
    // allows for it.
    tmqbrowse* m_modules = nullptr;
    tmqbrowse* m_lines = nullptr;

    // Changes travel downwards: another project reloads the modules, and another row there reloads
    // the lines. The grids read m_project and currentModule() at each load, so nothing has to be
    // passed on.
    Layout layout() override
    {
        return Column{
            key("Project nr", m_project, F_pjhpx::lookup).named("keyProject"),
            Column{grid(
                       [this] {
                           return Cursor(F_pjkpx::project).prefix({m_project}).where(col(&F_pjkpx::pk_pj) == m_project);
                       },
                       {column("Modules voor project", &F_pjkpx::pk_vkoms).width(30)})
                       .named("grdModules")
                       .as(m_modules)
                       .lines(4)
                       .dependsOn([this] { return Value(m_project); })
                       .onRowChanged([this] { m_lines->refreshgrid(); }),
                   grid(
                       [this] {
                           // The lines depend on project and module together. The bar in the
                           // joined value keeps pairs apart: "1" with "23" gives "1|23" and "12"
                           // with "3" gives "12|3". Only the quantity can be changed in the grid.
                           return Cursor(F_mvpx::mod)
                               .prefix({m_project, currentModule()})
                               .where(col(&F_mvpx::mv_pj) == m_project && col(&F_mvpx::mv_mod) == currentModule());
                       },
                       {column(&F_mvpx::mv_grc), column(&F_mvpx::mv_art), column(&F_mvpx::mv_oms),
                        column(&F_mvpx::mv_aant).editable(), column(&F_mvpx::mv_vke),
                        column(&F_mvpx::mv_kp).decimals(2), column(&F_mvpx::mv_nrfak)})
                       .named("grdVerbruik")
                       .as(m_lines)
                       .dependsOn([this] { return Value(m_project + '|' + currentModule()); })},
            Buttons{button("", [this] { addLines(); })
                        .named("btnNieuw")
                        .icon("list-add")
                        .toolTip("Verbruikslijnen toevoegen"),
                    button("", [this] { deleteLine(); })
                        .named("btnSchrappen")
                        .icon("list-remove")
                        .toolTip("Verbruikslijn schrappen")}};
    }

    bool initvar() override
    {
        m_project = parameter(1).toString();
        return true;
    }

    // Empty when the grid does not exist yet or has no row.
    QString currentModule() const
    {
        const auto module = m_modules ? m_modules->current<F_pjkpx>() : std::nullopt;
        return module ? module->pk_det : QString();
    }

    // A line needs both a project and a module, so both are checked before the dialog opens. They
    // go along in the order in which its initvar() reads them, as parameters 1 and 2.
    void addLines()
    {
        if (isBlank(m_project)) {
            Dsp_Message(translated("Projectnummer is niet ingevuld !"), MessageKind::Warning);
            return;
        }
        if (!m_modules->hasRow()) {
            Dsp_Message(translated("Er dient minstens één module aanwezig te zijn"), MessageKind::Warning);
            return;
        }
        runForm(forms::verbrart, {m_project, currentModule()});
        // The dialog inserts the lines itself, so the grid has to be read again after it closes.
        m_lines->refreshgrid();
    }

    void deleteLine()
    {
        // Without a line under the cursor the user is not asked anything, because the second test
        // is then skipped.
        auto line = m_lines->current<F_mvpx>();
        if (!line || !confirm(translated("Wenst u zeker deze verbruikslijn te schrappen"), MessageKind::Question))
            return;
        remove(*line);
        m_lines->refreshgrid();
    }
};

} // namespace

// The dialog is registered under the same name that addLines() runs. In the search of projects
// each of the two columns has its own index to sort on; it opens on the one by number.
void registerConsumptionForms()
{
    registerForm<ConsumptionForm>(forms::verbruik);
    registerFilterForm(forms::filtpj, &F_pjhpx::staticTable);
    registerFilterForm(forms::filtart, &F_arpx::staticTable);
    registerForm<ConsumptionLineDialog>(forms::verbrart, {"00000001", "000020"});
    registerSearch(forms::serpj, [] {
        return ColumnSearch{.caption = "Opzoeken projecten",
                            .index = F_pjhpx::code,
                            .columns = {column(&F_pjhpx::ph_nr).order(F_pjhpx::code),
                                        column(&F_pjhpx::ph_oms).order(F_pjhpx::oms).width(40)}};
    });
}

} // namespace quendral
