// The screen "Facturatie wegingen": the customers and soil projects with something to invoice in a period, what one
// of them would be invoiced, and the invoices (or delivery notes) made of that.

#include "invoicing/screen/invoicing_screen.h"

#include "invoicing/form_names.h"
#include "invoicing/rules/marks.h"
#include "invoicing/screen/creation_dialog.h"
#include "lib/appl/code_lists.h"
#include "lib/dates/date_text.h"
#include "lib/settings/sysvar.h"
#include "lib/text/numbers.h"
#include "masterdata/form_names.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "schema/grond.h"
#include "schema/grond_samenvoegproject.h"
#include "schema/grond_samenvoegproject_stockageplaatsen.h"
#include "schema/klpx.h"
#include "ui/layout/containers.h"
#include "weighing/rules/dispatch.h"

namespace quendral {
namespace {

/// The characters of the descriptions beside the codes of the selection.
constexpr int selectionDescription = 10;

// Two lists of candidates, customers and soil lots, drive three content lists: weighings,
// containers and fixed lines. Moving the row of a candidate list refills the content tables
// through m_selection, and the grids show what those tables hold. The content tables are shared by
// both candidate pages, so what is in them belongs to the page that loaded last. Refreshing a grid
// only shows its table again; a select call on m_selection is what changes the table.
class InvoicingScreen final : public tmqform {
public:
    // Long captions of the selection wrap, so that the list of customers beside it has room for their names.
    InvoicingScreen() : tmqform("Facturatie wegingen", {.windowing = {.captionWidth = 16}})
    {
        // The same name is used in registerInvoicingScreen(), so the two must stay equal.
        rename(forms::tmqweegfacturatie);
    }

private:
    // filter and lists below are references into this object: a field of the form that edits
    // filter changes directly what the next select call works with. It is declared before them
    // because they are bound to it.
    InvoicingSelection m_selection;
    InvoicingFilter& filter = m_selection.filter;
    WorkingLists& lists = m_selection.lists;
    // Filled again by refreshed() from the lists and the presets of the row shown; the total label
    // reads it each time its text is asked for.
    BilledAmounts m_billed;
    tmqlabel* m_total = nullptr;
    // Kept apart from the filter: it plays no part in select() and is handed over only when an
    // invoice or a delivery note is made.
    Date m_invoiceDate;
    // Which candidate list was loaded or selected last. lotsShown() falls back on it only while
    // m_lotsPage has no page yet; after that the page in front decides.
    bool m_onLots = false;
    PageRef m_customersPage, m_lotsPage;
    tmqbrowse* m_customers = nullptr;
    tmqbrowse* m_lots = nullptr;
    tmqbrowse* m_weighings = nullptr;
    tmqbrowse* m_containers = nullptr;
    tmqbrowse* m_fixedLines = nullptr;

    // The grids must exist by the time this runs, because showSiteColumn() goes through
    // m_customers, which is null until layout() has set it. The list of customers itself is filled
    // by select(), not here.
    bool initvar() override
    {
        m_invoiceDate = today();
        filter.firma = sysvar.facturatie_klanten_firma;
        m_selection.select_klant_data("X", {});
        showSiteColumn();
        return true;
    }

    Layout layout() override
    {
        // Moving to another row loads that customer's content, while choosing a row opens the
        // customer's own form. The site column must stay second, since showSiteColumn() addresses
        // it by its position.
        m_customers =
            &grid(Cursor<Facturatie_klanten>(lists.customers), {column("$_term.klant", &Facturatie_klanten::kl_nam),
                                                                column("$_term.werf", &Facturatie_klanten::herkomst)})
                 .named("browseKlanten")
                 .lines(8)
                 .onRowChanged([this] { loadCustomer(); })
                 .onChosen([this] { openCustomer(); });
        m_lots =
            &grid(Cursor<Facturatie_gronden>(lists.soilLots), {column("$_term.code", &Facturatie_gronden::gr_code),
                                                               column("$_term.grond", &Facturatie_gronden::gr_oms)})
                 .named("browseGronden")
                 .lines(8)
                 .onRowChanged([this] { loadLot(); })
                 .onChosen([this] { openLot(); });
        m_weighings = &grid(Cursor<Facturatie_wegingen>(lists.weighings), weighingColumns(m_billed))
                           .named("browseWegingen")
                           .selectfield(11)
                           .backColour([](const Facturatie_wegingen& row) {
                               // A selected row is green. The default QColor is an invalid colour,
                               // which stands for no background of its own.
                               return row.geselecteerd ? QColor(0xc8, 0xe6, 0xc9) : QColor();
                           })
                           .lines(6)
                           .onChosen([this] { openWeighing(); });
        // Delete does more than drop the row from the list: it also marks the weighing as
        // invoiced, after a question.
        m_weighings->onKey(Qt::Key_Delete, [this] { takeOutOfInvoicing(); });
        m_containers = &grid(Cursor<Facturatie_containers>(lists.containers), containerColumns(m_billed))
                            .named("browseContainers")
                            .lines(3)
                            .onChosen([this] { openCustomerFor(&InvoicingScreen::reloadContainers); });
        // Containers and fixed lines both open the customer's form; the member pointer tells which
        // of the two lists is read again afterwards.
        m_fixedLines = &grid(Cursor<Facturatie_lijnen>(lists.fixedLines), fixedLineColumns(m_billed))
                            .named("browseFactuurlijnen")
                            .lines(3)
                            .onChosen([this] { openCustomerFor(&InvoicingScreen::reloadFixedLines); });

        m_total = &label([this] { return grandTotalText(m_billed); }).named("lblTotaal").bold();

        // These fields only store what is typed. The lists of candidates follow when the button at
        // the end calls select(), so until then they can show the outcome of an earlier filter.
        const Column selection{
            Across{dateField("$_term.periode", filter.periodeVan).named("txtPeriodeVan"),
                   dateField("", filter.periodeTot).named("txtPeriodeTot")},
            dateField("Datum facturatie", m_invoiceDate).named("txtDatumFacturatie"),
            // Narrow descriptions leave the list of customers room for their names and sites.
            key("$_term.klant", filter.klant, Klpx::lookup)
                .named("keyKlant")
                .dataform(forms::klanten)
                .descriptionWidth(selectionDescription),
            key("$_term.grond", filter.grond, Grond::lookup)
                .named("keyGrond")
                .allowinvalidinput()
                .descriptionWidth(selectionDescription),
            key("Samenvoegproject", filter.samenvoegproject, Grond_samenvoegproject::lookup)
                .named("keySamenvoegproject")
                .descriptionWidth(selectionDescription - 4), // its code is longer
            choice("Stockageplaats", filter.stockageplaats, [this] { return storagePlaces(); })
                .named("cbxStockageplaats")
                .allowEmpty(),
            choice("$_term.firma", filter.firma, firmChoices).named("cbxFirma").allowEmpty(),
            check("Selectie op status gefactureerd", filter.zonderGefactureerd).named("chkGefactureerd"),
            check("Selectie op status geëxporteerd", filter.zonderGeexporteerd).named("chkGeexporteerd"),
            button("$_term.selecteren", [this] { select(); }).named("btnSelecteren"),
        };
        // Both pages fill the same content tables, so a page that comes to the front loads its own
        // row again; otherwise the weighings of a customer would stay in sight beside a soil lot.
        // A page without a row loads nothing.
        const Pages candidates{
            Page{"Klanten", *m_customers, label([this] { return lastInvoicedText(); }).named("lblLaatsteFacturatie")}
                .onShown([this] {
                    if (m_customers->hasRow())
                        loadCustomer();
                })
                .as(m_customersPage),
            Page{"Gronden", *m_lots, label([this] { return m_selection.lotCustomerName; }).named("lblGrondKlant")}
                .onShown([this] {
                    if (m_lots->hasRow())
                        loadLot();
                })
                .as(m_lotsPage),
        };
        return Column{
            Columns{
                selection,
                Column{candidates, label([this] { return m_selection.factInfo; }).named("lblFacturatieInfo").wrap()}},
            // Each grid as wide as the screen, so that all its columns are in sight beside the stations; the rented
            // containers and the fixed lines share the room below the weighings.
            *m_weighings,
            Pages{Page{"Containers", *m_containers}.named("Containers"),
                  Page{"Factuurlijnen", *m_fixedLines}.named("Factuurlijnen")},
            Across{label([this] { return countText(); }).named("lblAantalWegingen"),
                   label([this] { return quantityText(); }).named("lblTotaalTon"), *m_total},
            Buttons{button("$_term.factuur aanmaken", [this] { makeInvoice(); }).named("btnFactuur"),
                    button("$_term.levering aanmaken", [this] { makeDeliveryNote(); })
                        .named("btnLevering")
                        .onlyIf(sysvar.facturatie_levering),
                    button("Status \"geëxporteerd\"", [this] { setMark(WeighingMark::Exported); })
                        .named("btnStatusGeexporteerd"),
                    button("Status \"gefactureerd\"", [this] { setMark(WeighingMark::Invoiced); })
                        .named("btnStatusGefactureerd"),
                    button("Alles", [this] { markAll(); }).named("btnAlles").shortcut(Qt::ALT | Qt::Key_A)},
        };
    }

    // Asked for through a function, so the choices follow the merge project in the filter at that
    // moment instead of the one present when the layout was built.
    Choices storagePlaces() const
    {
        Choices places;
        std::vector<Grond_samenvoegproject_stockageplaatsen> rows =
            Cursor(Grond_samenvoegproject_stockageplaatsen::code).range(filter.samenvoegproject).all();
        // The places are offered in the opposite of key order: rows 1, 2 and 3 appear as 3, 2 and
        // 1.
        std::ranges::reverse(rows);
        for (const auto& place : rows)
            places.emplace_back(place.gss_det, place.gss_stockageplaats);
        return places;
    }

    QString lastInvoicedText() const
    {
        // A default DateTime means that no last invoice is known, and then the label stays empty
        // instead of showing a date without meaning.
        return m_selection.lastInvoiced == DateTime() ? QString() : m_selection.lastInvoiced.toString();
    }

    QString countText() const { return KiesTaal("_term.wegingen") + " : " + QString::number(lists.totals().weighings); }

    QString quantityText() const { return tonnesText(lists.totals()); }

    /// The presets of the dialog before the document of the row shown.
    DocumentChoice shownPreset() const
    {
        // The preset follows the page in front. Without a current row an empty code is passed on,
        // so callers get a preset in that case too.
        if (lotsShown()) {
            const auto lot = m_lots->current<Facturatie_gronden>();
            return lotPreset(lot ? lot->gr_code : QString());
        }
        const auto row = customerRow();
        return documentPreset(row ? row->kl_cod : QString());
    }

    /// Each row shows what the document of the row shown, with the presets of its dialog, bills for it.
    void refreshed() override
    {
        // The amounts are worked out as for an invoice (the false), also on a screen that offers
        // delivery notes. The result of showBilled() is not needed here.
        showBilled(m_billed, lists, shownPreset(), false, {m_weighings, m_containers, m_fixedLines}, *m_total);
    }

    void refreshLists()
    {
        for (tmqbrowse* grid : {m_customers, m_lots, m_weighings, m_containers, m_fixedLines})
            grid->refreshgrid();
    }

    // Leaves the customers and the lots alone: their tables do not change when a row is loaded or
    // a document is made.
    void refreshContent()
    {
        for (tmqbrowse* grid : {m_weighings, m_containers, m_fixedLines})
            grid->refreshgrid();
    }

    void select()
    {
        // select_klanten() is told which page is in front and answers which one to show, and that
        // may be the other one. The page is brought to the front last, so that its onShown handler
        // finds grids that already show the new rows.
        m_onLots = m_selection.select_klanten(lotsShown());
        showSiteColumn();
        refreshLists();
        (m_onLots ? m_lotsPage : m_customersPage).show();
    }

    /// The column of the own-transport origins is there only when a row has one, and then has half the room.
    void showSiteColumn()
    {
        // Columns count from 0, so 1 is the site, after the name. One row with a werf is enough to
        // show it, so the search stops at the first match. The list must be filled before this is
        // called, hence its place after select_klanten() in select().
        m_customers->showColumn(
            1, Cursor<Facturatie_klanten>(lists.customers).where(col(&Facturatie_klanten::werf) != "").first());
    }

    std::optional<Facturatie_klanten> customerRow() const { return m_customers->current<Facturatie_klanten>(); }

    // Loads by customer and site together, since the same customer can stand in the list with
    // different sites. Without a current row the content tables keep what they held and are only
    // shown again.
    void loadCustomer()
    {
        m_onLots = false;
        if (const auto row = customerRow())
            m_selection.select_klant_data(row->kl_cod, row->werf);
        refreshContent();
    }

    // The counterpart of loadCustomer() for a soil lot, which is identified by its code alone.
    // Here too the content tables stay as they were when there is no current row.
    void loadLot()
    {
        m_onLots = true;
        if (const auto row = m_lots->current<Facturatie_gronden>())
            m_selection.select_grond_data(row->gr_code);
        refreshContent();
    }

    // Opens the customer without loading anything again; openCustomerFor() is the variant that
    // refreshes a list afterwards.
    void openCustomer()
    {
        if (const auto row = customerRow())
            runForm(forms::klweeg, {row->kl_cod, true});
    }

    // reload is called only when there was a row and the form has been run. It looks up the
    // current customer itself, so it takes no arguments and must be a member of this class.
    void openCustomerFor(void (InvoicingScreen::*reload)())
    {
        if (const auto row = customerRow()) {
            runForm(forms::klweeg, {row->kl_cod, true});
            (this->*reload)();
        }
    }

    // Reads only the containers again, so that the weighings, with the selection made in them,
    // stay untouched.
    void reloadContainers()
    {
        if (const auto row = customerRow())
            m_selection.select_containers(row->kl_cod);
        m_containers->refreshgrid();
    }

    void reloadFixedLines()
    {
        if (const auto row = customerRow())
            m_selection.select_factuurlijnen(row->kl_cod, {});
        m_fixedLines->refreshgrid();
    }

    // The form depends on what QernaGrond() returns. An empty reference opens nothing, yet the lot
    // is loaded again in both cases.
    void openLot()
    {
        const auto row = m_lots->current<Facturatie_gronden>();
        if (!row)
            return;
        if (const FormRef form = QernaGrond(true); !form.isEmpty())
            runForm(form, {row->gr_code, true});
        loadLot();
    }

    // After the weighing's form, the selection is run again for this one code to see whether the
    // weighing still belongs in the list. With exactly one result the row takes over the new
    // values; with any other count, such as 0 after a change that puts it outside the selection,
    // the row is removed.
    void openWeighing()
    {
        auto shown = m_weighings->current<Facturatie_wegingen>();
        if (!shown)
            return;
        const QString code = shown->wg_code;
        weeg_fiche(code, true);
        if (m_selection.select_wegingen({}, {}, code) == 1) {
            // The result of a selection by code is in lists.weighing, a table apart from
            // lists.weighings, so the other rows of the grid are not replaced.
            Cursor<Facturatie_wegingen> fresh(lists.weighing);
            fresh.first();
            shown->copyFrom(*fresh);
            update(*shown);
        } else {
            remove(*shown);
        }
        m_weighings->refreshgrid();
    }

    // The row leaves the working list first, and then the weighing is marked as invoiced. When the
    // mark could not be set, the user gets a warning and the row stays out of the list until the
    // content is loaded again. Declining the question changes nothing.
    void takeOutOfInvoicing()
    {
        auto removed = m_weighings->current<Facturatie_wegingen>();
        if (removed && confirm(KiesTaal("_facturatie.weging verwijderen voor facturatie"))) {
            remove(*removed);
            if (const QString held = notMarkedText(markWeighings({removed->wg_code}, WeighingMark::Invoiced));
                !held.isEmpty())
                Dsp_Message(held, MessageKind::Warning);
        }
        m_weighings->refreshgrid();
    }

    // Marks only the rows with geselecteerd set, not the whole list, and asks first.
    void setMark(WeighingMark mark)
    {
        const QString question = mark == WeighingMark::Exported
                                     ? "Status wijzigen naar geëxporteerd voor alle geselecteerde wegingen ?"
                                     : "Status wijzigen naar gefactureerd voor alle geselecteerde wegingen ?";
        if (!confirm(translated(question)))
            return;
        // The codes are gathered before reload(), which fills the table again and with it replaces
        // the rows that carry the selection.
        QStringList codes;
        for (const Facturatie_wegingen& row : Cursor<Facturatie_wegingen>(lists.weighings)) {
            if (row.geselecteerd)
                codes << row.wg_code;
        }
        // The text is empty when every weighing took the mark. It is kept until after reload(), so
        // that the warning appears over lists that are already up to date.
        const QString held = notMarkedText(markWeighings(codes, mark));
        reload();
        if (!held.isEmpty())
            Dsp_Message(held, MessageKind::Warning);
    }

    void markAll()
    {
        // all() reads the rows into memory first, so that update() does not write to the table
        // while a cursor is still walking through it.
        for (Facturatie_wegingen& row : Cursor<Facturatie_wegingen>(lists.weighings).all()) {
            row.geselecteerd = true;
            update(row);
        }
        m_weighings->refreshgrid();
    }

    /// Whether the page of the soil projects is the one shown.
    bool lotsShown() const { return m_lotsPage.page() ? m_lotsPage.isInFront() : m_onLots; }

    // Takes the row of the page in front, so an action on a lot does not bring a customer's
    // content into the grids.
    void reload()
    {
        if (lotsShown())
            loadLot();
        else
            loadCustomer();
    }

    // The functions that make the invoice call back with a preset, and the user confirms or
    // cancels in the dialog. An empty number means that no invoice was made, and then no form is
    // opened.
    void makeInvoice()
    {
        const auto confirm = [this](const DocumentChoice& preset) {
            const auto choice = CreationDialog::ask(lists, preset);
            // The dialog takes rows out of the same working lists this screen shows, and they stay
            // out after cancelling too, so the grids are refreshed whatever the answer.
            refreshContent();
            return choice;
        };
        QString number;
        if (lotsShown()) {
            const auto row = m_lots->current<Facturatie_gronden>();
            number = facturatie_grond(m_selection, row ? row->gr_code : QString(), m_invoiceDate, confirm);
        } else {
            const auto row = customerRow();
            number = facturatie_klant(m_selection, row ? row->kl_cod : QString(), row ? row->werf : QString(),
                                      m_invoiceDate, confirm);
        }
        // Refreshed once more, because making the document comes after the dialog and can change
        // the lists again.
        refreshContent();
        if (!number.isEmpty())
            DoForm(forms::factuur, {.code = number, .documentKind = "F"});
    }

    /// Per customer only, never per soil project: for the customer list's row, whichever page is shown.
    void makeDeliveryNote()
    {
        // The same exchange as in makeInvoice(), but the dialog is told its kind, and the number
        // that comes back opens a delivery note instead of an invoice.
        const auto confirm = [this](const DocumentChoice& preset) {
            const auto choice = CreationDialog::ask(lists, preset, CreationDialog::Kind::DeliveryNote);
            refreshContent();
            return choice;
        };
        const auto row = customerRow();
        const QString number = levering_klant(m_selection, row ? row->kl_cod : QString(), row ? row->werf : QString(),
                                              m_invoiceDate, confirm);
        refreshContent();
        if (!number.isEmpty())
            DoForm(forms::levbon, {.code = number});
    }
};

} // namespace

// The class is local to this source file, so this registration is the way for other code to reach
// the screen: by its form name.
void registerInvoicingScreen()
{
    registerForm<InvoicingScreen>(forms::tmqweegfacturatie);
}

} // namespace quendral
