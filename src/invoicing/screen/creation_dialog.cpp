/*
 * Lets the user look over the weighings, containers and fixed lines, drop rows and choose the
 * customer, type, VAT and discount before an invoice or delivery note is made. The dialog works on
 * the caller's lists by reference, so rows dropped here stay dropped after it closes, even when it
 * is cancelled. The amount columns and the grand total all read from one BilledAmounts, which
 * refreshed updates from the lists and the current choices. The column and text functions get what
 * they show as arguments, so they do not depend on the dialog.
 */
#include "invoicing/screen/creation_dialog.h"

#include "invoicing/form_names.h"
#include "lib/appl/code_lists.h"
#include "lib/settings/sysvar.h"
#include "lib/text/numbers.h"
#include "masterdata/form_names.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/klant_korting.h"
#include "schema/klpx.h"

#include <algorithm>

namespace quendral {
namespace {

/// The dialog shows the weighings' mark second.
constexpr int markColumn = 1;

std::vector<GridColumn> markedSecond(std::vector<GridColumn> columns)
{
    // Rotating moves the last column to index 1 and shifts the rest one place to the right: A B C
    // D becomes A D B C. This counts on the mark being the last column that weighingColumns
    // returns.
    std::rotate(columns.begin() + markColumn, columns.end() - 1, columns.end());
    return columns;
}

} // namespace

// The two amount columns hold a reference to billed and read it when a cell is shown, so billed
// has to outlive every grid built with them. The mark column has to stay last, because
// markedSecond moves whichever column is last.
std::vector<GridColumn> weighingColumns(const BilledAmounts& billed)
{
    return {
        column("$_term.weging", &Facturatie_wegingen::wg_nr),
        column("$_term.transporteur", &Facturatie_wegingen::wg_trnam),
        column("$_term.datum", &Facturatie_wegingen::wg_datum),
        column("$_term.produkt", &Facturatie_wegingen::wg_prod),
        column("$_term.aantal", &Facturatie_wegingen::aantal),
        column("$_term.per", &Facturatie_wegingen::wg_eh),
        column("$_term.prijs", &Facturatie_wegingen::prijs),
        column("$_term.transport", &Facturatie_wegingen::prijs_transport),
        column("$_term.totaal", [&billed](const Facturatie_wegingen& row) { return billed.weighing(row.wg_code); })
            .decimals(2),
        column("$_term.toeslag", [&billed](const Facturatie_wegingen& row) { return billed.surcharge(row.wg_code); })
            .decimals(2),
        column("$_term.info", &Facturatie_wegingen::wg_info4),
        column("$_term.selecteer", &Facturatie_wegingen::geselecteerd)};
}

// Amounts are looked up by the row's record here and for the fixed lines, whereas weighings are
// looked up by their code. The reference to billed has to stay valid as long as the grid does.
std::vector<GridColumn> containerColumns(const BilledAmounts& billed)
{
    return {
        column("$_term.container", &Facturatie_containers::kc_code),
        column("$_term.omschrijving", &Facturatie_containers::kc_omschrijving),
        column("$_term.aantal", &Facturatie_containers::kc_aantal),
        column("$_term.huur", &Facturatie_containers::kc_huur),
        column("$_term.totaal", [&billed](const Facturatie_containers& row) { return billed.container(row.record); })
            .decimals(2),
        column("$_term.geplaatst", &Facturatie_containers::kc_geplaatst),
        column("$_term.afgehaald", &Facturatie_containers::kc_afgehaald),
        column("$_term.gefactureerd", &Facturatie_containers::kc_facturatie)};
}

std::vector<GridColumn> fixedLineColumns(const BilledAmounts& billed)
{
    return {column("$_term.produkt", &Facturatie_lijnen::kf_prod),
            column("$_term.omschrijving", &Facturatie_lijnen::kf_omschrijving),
            column("$_term.aantal", &Facturatie_lijnen::kf_aantal),
            column("$_term.prijs", &Facturatie_lijnen::kf_prijs),
            column("$_term.totaal", [&billed](const Facturatie_lijnen& row) { return billed.fixedLine(row.record); })
                .decimals(2),
            column("$_term.gefactureerd", &Facturatie_lijnen::kf_gefactureerd_datum)};
}

bool showBilled(BilledAmounts& billed, const WorkingLists& lists, const DocumentChoice& choice, bool deliveryNote,
                std::initializer_list<tmqbrowse*> grids, tmqlabel& total)
{
    // When update returns false, neither the grids nor the label are redrawn. Otherwise all of
    // them are, since their amounts come from billed and not from the rows themselves.
    if (!billed.update(lists, choice, deliveryNote))
        return false;
    for (tmqbrowse* grid : grids)
        grid->refreshgrid();
    total.refresh();
    return true;
}

QString grandTotalText(const BilledAmounts& billed)
{
    // The picture has a fixed width, so the trim takes off the padding in front of the figure.
    const auto amount = [](Decimal value) { return xTransform(value, "999,999,999.99").trimmed() + " €"; };
    QString text = KiesTaal("_term.totaal") + " : " + amount(billed.total());
    // A minimum charge of zero counts as none, and the part in brackets is left out.
    if (!billed.minimumCharge().isZero())
        text += " (" + translated("minimum %1").arg(amount(billed.minimumCharge())) + ")";
    return text;
}

QString tonnesText(const SelectionTotals& totals)
{
    return translated("Totaal") + " : " + xTransform(totals.netTonnes, "999,999,999.99").trimmed() + " TON";
}

CreationDialog::CreationDialog(WorkingLists& lists, Kind kind)
    : tmqform(kind == Kind::Invoice ? "Aanmaken factuur" : "Aanmaken levering",
              {.windowing = {.modal = true, .closable = false}}),
      m_lists(lists),
      m_kind(kind)
{
    rename(kind == Kind::Invoice ? forms::tmqweegfacturatie_factuur : forms::tmqweegfacturatie_levering);
}

// The preset is copied into the dialog, so the caller's own choice stays as it was. Cancelling
// returns nothing, which differs from confirming an unchanged preset.
std::optional<DocumentChoice> CreationDialog::ask(WorkingLists& lists, const DocumentChoice& preset, Kind kind)
{
    CreationDialog dialog(lists, kind);
    dialog.chosen = preset;
    if (!runModal(dialog))
        return std::nullopt;
    return dialog.chosen;
}

Layout CreationDialog::layout()
{
    // The grids and the total label are created first and kept as pointers, because the removal
    // functions and refreshed need them later; the layout returned below only places them.
    m_weighings = &grid(Cursor<Facturatie_wegingen>(m_lists.weighings), markedSecond(weighingColumns(m_billed)))
                       .named("browseWegingen")
                       .selectfield(markColumn)
                       .backColour([](const Facturatie_wegingen& row) {
                           // Marked rows turn light green. A default QColor is invalid, which
                           // stands for no colour of its own.
                           return row.geselecteerd ? QColor(0xc8, 0xe6, 0xc9) : QColor();
                       })
                       .lines(8);
    // Delete takes out the current row whether it is marked or not, while the button under the
    // grid takes out all marked rows.
    m_weighings->onKey(Qt::Key_Delete,
                       [this] { removeCurrent(*m_weighings, "_facturatie.weging verwijderen uit factuur"); });
    tmqbrowse& containers = grid(Cursor<Facturatie_containers>(m_lists.containers), containerColumns(m_billed))
                                .named("browseContainers")
                                .lines(3);
    m_containers = &containers;
    // The capture refers to the grid itself and not to the local name, so the handler can still
    // run after layout has returned.
    containers.onKey(Qt::Key_Delete, [this, &containers] {
        removeCurrent(containers, "_facturatie.container verwijderen uit factuur");
    });
    tmqbrowse& lines = grid(Cursor<Facturatie_lijnen>(m_lists.fixedLines), fixedLineColumns(m_billed))
                           .named("browseFactuurlijnen")
                           .lines(3);
    m_fixedLines = &lines;
    lines.onKey(Qt::Key_Delete,
                [this, &lines] { removeCurrent(lines, "_facturatie.factuurlijn verwijderen uit factuur"); });

    // The text comes from a function and not from a fixed string, so refreshing the label in
    // showBilled shows the new total.
    m_total = &label([this] { return grandTotalText(m_billed); }).named("lblTotaal");
    return Column{
        Columns{
            // On a narrow screen the customer's name gives up room rather than make the dialog scroll sideways.
            Column{key("$_term.klant", chosen.klant, Klpx::lookup)
                       .named("keyKlant")
                       .descriptionWidth(30, 14)
                       .dataform(forms::klanten),
                   choice("$_term.facturatietype", chosen.facturatietype, lists::tFacturatieType)
                       .named("cbxFacturatietype")
                       .allowEmpty(),
                   choice("$_term.btw", chosen.btw, lists::tbtw).named("cbxBtw").allowEmpty(),
                   choice("$_term.korting", chosen.korting, rowsOf(&Klant_korting::kk_code, &Klant_korting::kk_code))
                       .named("cbxKorting")
                       .allowEmpty()},
            Column{field("Ref. Klant", chosen.klantReferentie).named("txtKlantReferentie").maxLength(30),
                   field("$_term.onze ref", chosen.onzeReferentie).named("txtOnzeReferentie").maxLength(30)}},
        *m_weighings,
        Across{label([this] { return countText(); }).named("lblAantalWegingen"),
               button("Verwijderen uit factuur", [this] { removeMarked(); }).named("btnVerwijderen"),
               button("Alles", [this] { markAll(); }).named("btnAlles").shortcut(Qt::ALT | Qt::Key_A)},
        containers,
        lines,
        Across{*m_total, okCancel([this] { return confirmed(); })},
    };
}

// The checks run in order and stop at the first that fails, so the user gets one message at a
// time. The invoicing type can be left empty in its list but is refused here; VAT and discount may
// stay empty.
bool CreationDialog::confirmed()
{
    const auto refuse = [](const QString& text) {
        Dsp_Message(text, MessageKind::Error);
        return false;
    };
    if (isBlank(chosen.klant))
        return refuse(KiesTaal("_facturatie.geen klant ingevuld"));
    if (isBlank(chosen.facturatietype))
        return refuse(KiesTaal("_facturatie.geen type ingevuld"));
    const auto customer = find(Klpx::code, chosen.klant);
    // A setting of 0 switches the firm check off. With 2, a customer of firm 1 is refused, and so
    // is a code without a customer record; with 0, both pass.
    if (sysvar.facturatie_klanten_firma != 0 && (!customer || customer->kl_firma != sysvar.facturatie_klanten_firma))
        return refuse(translated("Geen facturatie toegelaten voor deze klant (ongeldige firma)"));
    return true;
}

void CreationDialog::removeCurrent(tmqbrowse& grid, const QString& question)
{
    const auto row = grid.currentRow();
    // Without a current row, as in an empty grid, no question is asked.
    if (row && confirm(KiesTaal(question)))
        row->visit<Record>([](Record& removed) { remove(removed); });
    grid.refreshgrid();
}

void CreationDialog::removeMarked()
{
    if (!confirm(KiesTaal("_facturatie.weging verwijderen uit factuur")))
        return;
    // Only rows of the working list are removed. The current row may be among them, so the grid
    // goes back to the first row afterwards.
    removeAll(Cursor<Facturatie_wegingen>(m_lists.weighings).where(col(&Facturatie_wegingen::geselecteerd) == true));
    m_weighings->refreshgrid();
    m_weighings->goFirst();
}

void CreationDialog::markAll()
{
    // This only sets marks: pressing it a second time leaves every row marked. Each row is written
    // back, because the grid and removeMarked read the mark from the table and not from these
    // objects.
    for (Facturatie_wegingen& row : Cursor<Facturatie_wegingen>(m_lists.weighings).all()) {
        row.geselecteerd = true;
        update(row);
    }
    m_weighings->refreshgrid();
}

QString CreationDialog::countText() const
{
    // Counted afresh from the lists at each call, so rows removed in the dialog are no longer in
    // the number or the tonnes.
    const SelectionTotals totals = m_lists.totals();
    return KiesTaal("_term.wegingen") + " : " + QString::number(totals.weighings) + "    " + tonnesText(totals);
}

// Uses the grid and label pointers that layout sets, so layout has to have run first.
void CreationDialog::refreshed()
{
    // The rows show what the document bills for the customer, layout and discount chosen now.
    showBilled(m_billed, m_lists, chosen, m_kind == Kind::DeliveryNote, {m_weighings, m_containers, m_fixedLines},
               *m_total);
}

} // namespace quendral
