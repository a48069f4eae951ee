/*
 * Edits the product lines of a weighing, which share one key that the weighing keeps in
 * wg_produkten_id. The dialog reads the lines into memory, where adding and removing happen, and
 * writes them in one transaction on OK, so a cancel leaves the database as it was. A second,
 * smaller dialog asks for the contents of one line. After the edit the caller's record gets its
 * key according to what the database then holds.
 */
#include "weighing/screen/dialogs/product_lines.h"

#include "lib/files/files.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/produkt.h"
#include "schema/weeg.h"
#include "schema/weeg_produkten.h"
#include "ui/dialogs/small_dialogs.h"
#include "ui/forms.h"
#include "weighing/form_names.h"
#include "weighing/rules/products/product.h"

namespace quendral {
namespace {

/// Asks for one line (toevoegen: to add).
class tmqweegfiche_produkten_toevoegen final : public SmallDialog {
public:
    tmqweegfiche_produkten_toevoegen() : SmallDialog("tmqweegfiche_produkten_toevoegen", "Produkt toevoegen / wijzigen")
    {
    }

    // Public, so that the list can take the filled-in line over once this dialog has been
    // accepted.
    Weeg_produkten& line = bind<Weeg_produkten>();

private:
    Layout layout() override
    {
        return Column{key(line.wp_produkt, Produkt::lookup).named("naam"),
                      field(line.wp_aantal).named("txtAantal").mask("999999"),
                      field(line.wp_prijs).named("txtPrijs").mask("9999.99"),
                      Buttons{okButton().shortcut(Qt::Key_PageDown), cancelButton()}};
    }
};

/// Arguments: the key of the lines, and whether they can be changed.
class tmqweegfiche_produkten final : public SmallDialog {
public:
    tmqweegfiche_produkten() : SmallDialog("tmqweegfiche_produkten", "Manuele produkten") {}

private:
    std::vector<Weeg_produkten> lines;
    // Lines that are in the database and have been taken off the list. They wait here until OK,
    // since leaving them out of `lines` alone would not delete their rows.
    std::vector<Weeg_produkten> removed;
    tmqbrowse* lstProdukten = nullptr;

    Layout layout() override
    {
        // A weighing without product lines has an empty key; the list then starts empty and the
        // table isn't read.
        if (!parameter(1).isEmpty())
            lines = Cursor(Weeg_produkten::code).range(parameter(1)).all();
        const bool sel_wijzig = parameter(2).logical();
        // The line holds only the product's code, so the description is looked up for the grid,
        // among the internal products.
        const auto name = [](const Weeg_produkten& line) { return productOf(Soort::Intern, line.wp_produkt).av_oms; };
        return Column{
            grid(lines, {column(&Weeg_produkten::wp_produkt).width(14), column("Omschrijving", name).width(40),
                         column(&Weeg_produkten::wp_aantal), column(&Weeg_produkten::wp_prijs)})
                .named("lstProdukten")
                .as(lstProdukten)
                .lines(8)
                .tabStop(false),
            Buttons{button("+", [this] { addLine(); }).named("buttonToevoegen").toolTip("Toevoegen").onlyIf(sel_wijzig),
                    button("Del", [this] { removeLine(); })
                        .named("buttonVerwijderen")
                        .shortcut(Qt::Key_Delete)
                        .tabStop(false)
                        .onlyIf(sel_wijzig),
                    okButton([this] { store(); }).shortcut(Qt::Key_PageDown), cancelButton()}};
    }

    void addLine()
    {
        if (tmqweegfiche_produkten_toevoegen dialog; runModal(dialog)) {
            // The small dialog doesn't know the weighing. Without this key the line would be
            // stored, but the range that loads the list would not find it again.
            dialog.line.wp_id = parameter(1).text();
            lines.push_back(dialog.line);
            refreshform();
            lstProdukten->goLast();
        }
    }

    void removeLine()
    {
        const int index = lstProdukten->currentIndex();
        // With no line selected there is nothing to remove.
        if (index < 0)
            return;
        // A line that was added in this same session has no row yet, so dropping it from the list
        // is enough.
        if (!lines[index].isNew())
            removed.push_back(lines[index]);
        lines.erase(lines.begin() + index);
    }

    void store()
    {
        // Deleting and saving belong together: if one of them fails, the transaction keeps none of
        // the changes. All lines left in the list are saved, not only the new ones.
        transaction([this] {
            for (Weeg_produkten& line : removed)
                remove(line);
            for (Weeg_produkten& line : lines)
                save(line);
        });
    }
};

} // namespace

void editProductLines(Weeg& wg)
{
    // Lines need a key before the weighing has one, so a first edit makes a key of ten characters,
    // "_W" and the last eight of a unique file name. Later edits use the key that the weighing
    // has.
    const QString id = wg.wg_produkten_id.isEmpty() ? "_W" + UniqueFileName().right(8) : wg.wg_produkten_id;
    runForm(forms::tmqweegfiche_produkten, {id, true});
    // The database is asked instead of the dialog's result, which covers all outcomes. A first
    // edit that is cancelled has stored nothing and leaves the key empty; removing the last line
    // and pressing OK clears it; cancelling the edit of existing lines keeps it.
    wg.wg_produkten_id = exists(Weeg_produkten::code, id) ? id : QString();
}

void showProductLines(const Weeg& wg)
{
    // The second argument hides the buttons for adding and removing.
    runForm(forms::tmqweegfiche_produkten, {wg.wg_produkten_id, false});
}

void registerProductLineDialogs()
{
    registerForm<tmqweegfiche_produkten>(forms::tmqweegfiche_produkten, {"", true});
    registerForm<tmqweegfiche_produkten_toevoegen>(forms::tmqweegfiche_produkten_toevoegen);
}

} // namespace quendral
