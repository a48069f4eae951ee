// The delivery-note form "levbon": notes typed by hand or made from weighings, with their sections and lines.

#include "invoicing/articles/sorted_choices.h"
#include "invoicing/documents/document_form.h"
#include "invoicing/form_names.h"
#include "invoicing/notes/delivery_notes.h"
#include "invoicing/procedures/note_to_invoice.h"
#include "invoicing/rules/customer_terms.h"
#include "invoicing/rules/document_number.h"
#include "invoicing/rules/note_lines.h"
#include "invoicing/rules/note_print.h"
#include "invoicing/rules/note_stock.h"
#include "lib/appl/code_lists.h"
#include "lib/customers/vat_service.h"
#include "lib/interaction/forms.h"
#include "lib/numbering/counters.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "masterdata/form_names.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/bwpx.h"
#include "schema/f_arpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_kapx.h"
#include "schema/f_rlpx.h"
#include "schema/klpx.h"
#include "schema/lwpx.h"
#include "schema/mntpx.h"
#include "schema/rkpx.h"
#include "schema/transp.h"
#include "schema/users.h"
#include "ui/dialogs/selection_dialogs.h"

namespace quendral {
namespace {

// Tells the shared document form which columns of the note, its lines and its sections play which
// part; the form reaches them through these pointers. The total is made from the lines alone, so
// the header's global discount and postage have no part in it. The detail page shows the printed
// total, which does include them, in a label of its own.
const DocumentTraits<F_hlpx, F_dlpx, F_rlpx> deliveryNote{
    .caption = "Leveringsbons",
    .lookup = F_hlpx::lookup,
    // Long captions wrap, so that the note fits beside the stations also where the dock is wider, as in French.
    .options = {.windowing = {.captionWidth = 14},
                .searching = {.opzform = forms::serlevb},
                .numbering = {.allowkeyinput = false},
                .actions = {.voorraaddelupd = true, .firstfieldfocus = "keyKlant"},
                .printing = {.afdform = forms::prtlvb, .printdoc = true, .autoprint = true},
                .direct_search = {.enable = true, .nullleadpos = documentNumberDigits}},
    .number = &F_hlpx::hl_nrl,
    .customer = &F_hlpx::hl_klt,
    .currency = &F_hlpx::hl_mnt,
    .language = &F_hlpx::hl_taal,
    .date = &F_hlpx::hl_dat,
    .account = &F_hlpx::hl_stimp,
    .vat = &F_hlpx::hl_stbtw,
    .commission = &F_hlpx::hl_stkom,
    .withLines = &F_hlpx::hl_detail,
    .fiscal = &F_hlpx::hl_fisk,
    .createdOn = &F_hlpx::hl_datc,
    .madeBy = &F_hlpx::hl_opmaak,
    .rate = &F_hlpx::hl_omr,
    .lineDocument = &F_dlpx::dl_nrl,
    .lineNumber = &F_dlpx::dl_det,
    .lineSection = &F_dlpx::dl_rub,
    .lineVat = &F_dlpx::dl_btw,
    .lineAccount = &F_dlpx::dl_imp,
    .linePrintsDetail = &F_dlpx::dl_afddet,
    .lineDescription = &F_dlpx::dl_oms,
    .linePrice = &F_dlpx::dl_vkp,
    .lineProductKind = &F_dlpx::dl_produkttype,
    .lineProduct = &F_dlpx::dl_art,
    .productUnit = &F_dlpx::dl_vke,
    .lineSizes = {&F_dlpx::dl_afm1, &F_dlpx::dl_afm2, &F_dlpx::dl_afm3},
    .lineSizeNames = {&F_dlpx::dl_maat1, &F_dlpx::dl_maat2, &F_dlpx::dl_maat3},
    .lineMultiplier = &F_dlpx::dl_verm,
    .lineContentUnit = &F_dlpx::dl_eenh,
    .lineKey = &F_dlpx::dl_key,
    .lineCommission = &F_dlpx::dl_kom,
    .lineGroup = &F_dlpx::dl_grc,
    .sectionDocument = &F_rlpx::rl_lnr,
    .sectionCode = &F_rlpx::rl_rnr,
    .sectionName = &F_rlpx::rl_oms,
    .sectionPrintsPrices = &F_rlpx::rl_afdpr,
    .sectionPrintsDetail = &F_rlpx::rl_afddet,
    .total = [](const F_hlpx&, const std::vector<F_dlpx>& lines) { return noteTotal(lines); },
    // The currency's own short name, where the other documents show its description.
    .currencyText = &Mntpx::mt_munt,
};

// The note's own part of the document form. Choosing a customer fills the header with his terms
// and opens the lines for input. Each change to a price, discount, transport cost or quantity, and
// each deleted line, leads to `recount()`, so that the total under the lines keeps up. From there
// the note can be printed, or turned into an invoice, after which it no longer exists.
class DeliveryNoteForm final : public DocumentForm<F_hlpx, F_dlpx, F_rlpx> {
public:
    DeliveryNoteForm() : DocumentForm(deliveryNote)
    {
        // Deleting a line changes no field, so none of the fields' own handlers would bring the
        // total up to date.
        lines.afterdelete([this](const F_dlpx&) { recount(); });
        addAction("Aanmaken factuur", [this] { makeInvoice(); });
        addAction("Lijst open vzn", [] { runForm(forms::levbon_openstaand_print); });
        // The number is read from `r` when the action is chosen, not when the form is made, so it
        // is that of the note shown at that moment.
        addAction("Afdruk colli documenten", [this] { runForm(forms::levbon_collidoc_print, {r.hl_nrl}); });
    }

private:
    Layout layout() override
    {
        return Column{
            Across{masterKey("Leveringsbon", r.hl_nrl).named("keyNummer").mask("99999999"),
                   label([this] { return r.hl_naam; }).named("lblNaam").bold().stretch(),
                   label([this] { return currencyName(); }).named("lblMunt"),
                   label([this] { return r.hl_dat.isEmpty() ? QString() : r.hl_dat.toString(); }).named("lblDatum")},
            Pages{customerPage(), sectionsPage().onlyIf(ms_rub), detailPage(),
                  Page{"Leeggoed", label("")}.named("Leeggoed").onlyIf(ms_leeggoed)},
        };
    }

    // The customer key has two handlers: `acceptCustomer` only shows messages about the customer,
    // and `takeCustomer` writes his terms into the note. Keep them apart, so that a check alone
    // does not overwrite terms that were changed by hand.
    Layout customerPage()
    {
        return Page{
            "Klant",
            Columns{
                Column{key(r.hl_klt, Klpx::lookup)
                           .named("keyKlant")
                           .dataform(forms::klanten)
                           .descriptionWidth(20)
                           .valid([this] { return acceptCustomer(); })
                           .changed([this] { takeCustomer(); }),
                       choice(r.hl_mnt, rowsOf(&Mntpx::mt_cod, &Mntpx::mt_oms)).named("cbxMunt").enabledWhen([this] {
                           // `hl_detail` is the traits' `withLines`. While it is set the currency
                           // cannot be changed, since the prices of the lines are amounts in that
                           // currency.
                           return !r.hl_detail;
                       }),
                       spinner(r.hl_glkort, 0, 100).mask("99.99").width(5),
                       key(r.hl_trans, Transp::lookup).named("keyTransporteur").descriptionWidth(20),
                       choice(r.hl_bvw, rowsInLanguage(&Bwpx::bw_cod, &Bwpx::bw_oms, &Bwpx::bw_omsf, true))
                           .named("cbxBetalingsvw")
                           .allowEmpty(),
                       spinner(r.hl_kkon, 0, 100).named("txtKkon").mask("99.99").width(5).onlyIf(!ms_fakinc),
                       choice(r.hl_levad, [this] { return addressChoices(); })
                           .named("cbxLeveradres")
                           .allowEmpty()
                           .changed([this] { takeAddress(); }),
                       choice(r.hl_lvw, rowsInLanguage(&Lwpx::lw_cod, &Lwpx::lw_oms, &Lwpx::lw_omsf, true))
                           .named("cbxLeveringsvw")
                           .allowEmpty(),
                       field(r.hl_ref)},
                Column{field(r.hl_dat), choice(r.hl_opmaak, rowsOf(&Users::us_init, &Users::us_naam)),
                       check(r.hl_proforma).named("chkProforma").tabStop(false),
                       choice(r.hl_srt, lists::soort).named("cbxSoort").readOnly(),
                       Group{"Standaard", key(r.hl_stimp, Rkpx::lookup).descriptionWidth(18).enabledWhen([this] {
                                 // The standard account and VAT code are locked along with the
                                 // currency. Each line carries an account and a VAT code of its
                                 // own, so a later change here would not by itself reach the lines
                                 // that exist.
                                 return !r.hl_detail;
                             }),
                             choice(r.hl_stbtw, lists::tbtw).enabledWhen([this] { return !r.hl_detail; }),
                             check(r.hl_fisk).enabledWhen([this] { return !r.hl_detail; }).onlyIf(sysvar.fiskvert),
                             spinner(r.hl_fiskbtw, 0, 100)
                                 .mask("999.99")
                                 .width(6)
                                 .enabledWhen([this] { return !r.hl_detail; })
                                 .onlyIf(sysvar.fiskvert)}},
            },
        }
            .as(m_customerPage);
    }

    Layout sectionsPage()
    {
        return Page{"Rubrieken", detail(sections, {column(&F_rlpx::rl_rnr), column(&F_rlpx::rl_oms).width(40)},
                                        Column{field(sections->rl_oms), check(sections->rl_afdpr),
                                               check(sections->rl_afddet), check(sections->rl_afdhf)})
                                     .named("rubrieken")}
            .named("Rubrieken");
    }

    // The field "#" edits the content `dl_inhoud`, while the list below shows the quantity
    // `dl_aant`, which `leaveQuantity` derives from it. The focus handler keeps the content as it
    // was on entry, and `leaveQuantity` compares with that on the way out. The other amounts go
    // straight to `recount()`, because they do not affect the quantity.
    Layout detailPage()
    {
        const Column fields{
            productKindChoice(),
            productKey(),
            memo("Oms", lines->dl_oms).named("txtOms").lines(2),
            Across{field("#", lines->dl_inhoud)
                       .named("txtAantal")
                       .maskFrom([this] { return quantityMask(lines->dl_inhoud); })
                       .onFocus([this] { m_contentOnEntry = lines->dl_inhoud; })
                       .valid([this] { return leaveQuantity(); }),
                   choice(lines->dl_vke, [this] { return unitChoices(); }).named("cbxEenheid").allowEmpty()},
            Across{field(lines->dl_vkp)
                       .named("txtPrijs")
                       .price([this] { return lines->dl_btw; })
                       .currency([this] { return r.hl_mnt; })
                       .changed([this] { return recount(); }),
                   field(lines->dl_kort).named("txtKorting").changed([this] { return recount(); })},
            choice(lines->dl_btw, lists::tbtw)
                .named("cbxBtw")
                .visibleWhen([this] { return !r.hl_fisk; })
                .tabStop(sysvar.datadetailtabstop),
            Across{key("Rek. nr", lines->dl_imp, Rkpx::lookup)
                       .named("keyRekening")
                       .tooltipexpr([](Row& account) { return account.as<Rkpx>().rk_oms; })
                       .endcheck([](Row& account) { return accountInUse(account.as<Rkpx>()); })
                       .enabledWhen([] { return !ms_vastimp; })
                       .tabStop(sysvar.datadetailtabstop),
                   field("Kommissie", lines->dl_kom)
                       .named("txtKommissie")
                       .mask("99.99")
                       .tabStop(sysvar.datadetailtabstop)
                       .onlyIf(ms_kommissie)},
            field(lines->dl_transport).named("txtTransport").changed([this] { return recount(); }),
            make<tmqdocumentopmaak>(lines->dl_opmaak).named("btnOpmaak").onlyIf(sysvar.document_opmaak),
        };
        // The lines stay closed until a customer is filled in. He brings the terms of the note,
        // and the first line is created by itself once the list opens.
        return Page{"Detail",
                    detail(lines,
                           {column("Artikel", &F_dlpx::dl_art), column("Omschrijving", &F_dlpx::dl_oms).width(40),
                            column("Aantal", &F_dlpx::dl_aant), column(&F_dlpx::dl_vke), column(&F_dlpx::dl_vkp),
                            column(&F_dlpx::dl_kort)},
                           fields)
                        .named("lijnen")
                        .autocreatefirstline()
                        .enabledWhen([this] { return !isBlank(r.hl_klt); }),
                    Across{label([this] { return translated("Totaal zendnota excl. : ") + m_total.toString(2); })
                               .named("lblTotaal")
                               .bold(),
                           // The print takes off the global discount and adds the postage below the lines.
                           label([this] {
                               return translated("Afgedrukt, met globale korting en port :") + " " +
                                      notePrintedTotal(r, lines.all()).toString(2);
                           })
                               .named("lblTotaalAfdruk")
                               .visibleWhen([this] { return r.hl_glkort > 0 || r.hl_port > 0; })
                               .stretch()}}
            .named("Detail");
    }

    /// An account out of use is refused; the key's own check then wants one that exists.
    static bool accountInUse(const Rkpx& account)
    {
        // `rk_rvl2` is the mark of an account that is out of use; without it the account passes
        // without a message.
        if (!account.rk_rvl2)
            return true;
        Dsp_Message(translated("Dit nummer is buiten gebruik!"));
        return false;
    }

    /// The setting's decimals, or more where the line holds more (a weighing of 3,333 t), up to the field's: what the
    /// note bills is shown, and passing through the field does not round it.
    static QString quantityMask(Decimal quantity)
    {
        const QString held = quantity.toString();
        // Counts the characters after the point: "3.333" has 5 characters with the point at index
        // 1, so 5 - 1 - 1 = 3. A quantity without a point counts as 0.
        const int heldDecimals = held.contains(u'.') ? int(held.size() - held.indexOf(u'.') - 1) : 0;
        // The larger of the two counts, kept within 0 to 3. With a setting of 2, a quantity of 12
        // gets two decimals and one of 3.333 gets three. Each mask has eight digits in all, so
        // every decimal takes one from the whole part: with three decimals the largest quantity is
        // 99999.999. After the clamp, only 2 is left for the default case.
        switch (std::clamp(std::max(sysvar.decimalen_aantal, heldDecimals), 0, 3)) {
        case 0: return "99999999";
        case 1: return "9999999.9";
        case 3: return "99999.999";
        default: return "999999.99";
        }
    }

    /// Every time the quantity is left: the dimensions of the article, and the quantity that they make.
    QString leaveQuantity()
    {
        F_dlpx& line = *lines;
        // The article is sought by its group and its code together. A line without a known
        // article, or whose article has no `ar_mtcod`, counts as not measured and gets no dialog.
        const auto article = find(F_arpx::arcod, line.dl_grc, line.dl_art);
        const bool measured = article && !isBlank(article->ar_mtcod);
        // The order of the operands matters: the dialog opens, and `article` is dereferenced, only
        // once `measured` is known to be true.
        const bool resized = measured && takeDimensions(forms::ingmatl, *article);
        // A quantity stands as it was written until its content or dimensions change: a line that is only passed
        // through keeps it.
        if (line.dl_inhoud == m_contentOnEntry && !resized)
            return {};
        // Reached when the content or the dimensions changed. The article's own `ar_afr` is used
        // for a measured line and 3 for any other, and `article` may be empty in that second case.
        // For example, content entered as 3.333 and left as 3.333 never gets here, while changing
        // it to 4 makes a new quantity and then a new total. The quantity must be set before
        // `recount()` reads the lines.
        line.dl_aant = noteLineQuantity(line, measured ? article->ar_afr : 3);
        recount();
        return {};
    }

    /// Ctrl+Enter: the margin of the note on what its lines cost, where the site shows it.
    void showMargin() const
    {
        const NoteMargin margin = noteMargin(lines.all(), r.hl_glkort);
        // Without cost there is no base for a percentage, so nothing is shown, just as when the
        // setting is off.
        if (!sysvar.visualisatie_akp || margin.cost == 0)
            return;
        Dsp_Message(translated("Marge : ") + "\n" + translated("Bedrag: ") + margin.amount.toString(2) + "€\n" +
                    translated("Percent: ") + margin.percentage.toString(2) + "%");
    }

    // Warns, but never refuses: the result is empty on every path, which lets the input pass. A
    // customer with status "B" is reported as out of use and can still be chosen. The second
    // remark, `kl_rvc10`, appears only below a filled `kl_rvc9`, never by itself.
    QString acceptCustomer()
    {
        const auto customer = find(Klpx::code, r.hl_klt);
        if (!customer)
            return {};
        if (customer->kl_klstatus == "B")
            Dsp_Message(translated("Opgelet, deze klant is buiten gebruik"), MessageKind::Warning);
        if (!isBlank(customer->kl_rvc9))
            Dsp_Message(customer->kl_rvc9.trimmed() +
                        (isBlank(customer->kl_rvc10) ? QString() : "\n" + customer->kl_rvc10.trimmed()));
        return {};
    }

    // An unknown customer leaves the note as it is. For a known one the terms come first and the
    // VAT check last, because the check may store its answer in the same note.
    void takeCustomer()
    {
        const auto customer = find(Klpx::code, r.hl_klt);
        if (!customer)
            return;
        takeCustomerTerms(r, *customer);
        checkVatNumber(*customer);
    }

    // Asks the VAT service about the customer's number and reports the answer; it returns nothing,
    // so a bad answer does not undo the choice of the customer. No request is made when the option
    // is off or the customer has no number.
    void checkVatNumber(const Klpx& customer)
    {
        if (!sysvar.optie_vatservice || isBlank(customer.kl_nbtw))
            return;
        const VatCheck check = CheckVatService(customer.kl_eeg, customer.kl_nbtw, customer.kl_cod);
        const QString caption = translated("Controle ondernemingsnummer");
        // A valid number gives a message only if the service sent text with it. The other branch
        // compares by order, so the order of the values in `VatAnswer` counts: whatever stands at
        // or after `Invalid` is shown as an error, and a value added there will be too.
        if (check.status == VatAnswer::Valid && !check.text.isEmpty())
            Dsp_Message(check.text, MessageKind::Information, caption);
        else if (check.status == VatAnswer::Unchecked || check.status >= VatAnswer::Invalid)
            Dsp_Message(check.text, MessageKind::Error, caption);
        // The answer is kept on the note only while it is being edited; in any other state of the
        // form the user sees the message and the record is not touched.
        if (status() == FormStatus::Edit)
            r.hl_status_controle_on = check.status;
    }

    // The delivery address decides the language of the note when it has one, else the customer
    // does. With a customer in "N" and an address in "F" the note becomes "F"; clearing the
    // address finds no row and brings back "N". The message about the code comes only if the
    // customer has one and the chosen address has none, and it does not refuse the address.
    void takeAddress()
    {
        const auto address = find(F_kapx::adres, r.hl_klt, r.hl_levad);
        const Klpx customer = find(Klpx::code, r.hl_klt).value_or(Klpx());
        r.hl_taal = address && !isBlank(address->ka_taal) ? address->ka_taal : customer.kl_t;
        if (address && !isBlank(customer.kl_babelway) && isBlank(address->ka_babelway))
            Dsp_Message(translated("Babelway code ontbreekt voor dit leveradres"));
    }

    /// The counter can hand out a number that a note posted to the history had; the user is told so, and undoes.
    void beforenew() override
    {
        // The number is looked at before the note gets it, and brought to the width of a document
        // number, the form in which the history is searched. The "L" is part of the history's key,
        // so a document of another kind with the same number does not set off the message.
        const QString next = NullLead(nextNumber("LVB"), documentNumberDigits);
        if (exists(F_fhhpx::code, "L", next))
            Dsp_Message(
                translated("Gelieve te annuleren, dit leveringsbonnr komt reeds voor in de facturatie historiek!"));
    }

    /// Goods back in stock: what a conversion took out for the lines that came from an order goes back in.
    void nvupddel(Stock stock) override
    {
        // Only the choice to update the stock books anything back. The lines are read from the
        // table by the note's number, so this has to come before the base class does its part: if
        // the lines were removed first, the loop would find none and the stock would stay too low.
        if (stock == Stock::Update)
            for (const F_dlpx& line : Cursor(F_dlpx::code).prefix({r.hl_nrl}))
                bookBack(line, r);
        // Called for either choice, so that the rest of the handling goes on when the stock is
        // left alone.
        tmqdataform::nvupddel(stock);
    }

    /// The note becomes an invoice and is gone; the form shows the note beside it before the print is asked.
    void makeInvoice()
    {
        // The reread is passed along as a callback, because the moment for it lies inside
        // `LevFakt`, after the note is gone and before the print is asked. Calling it after
        // `LevFakt` returns would be too late for that.
        LevFakt(r, [this] { nvreread(); });
    }

    // Qt reports the Enter key of the numeric keypad as another key with a modifier of its own,
    // hence the two combinations. Both must match exactly, so Ctrl+Shift+Return goes on to the
    // base class. Ctrl+Enter counts as handled even when `showMargin` has nothing to show, so it
    // does not also act as a plain Enter.
    bool keyPressed(const QKeyEvent& key) override
    {
        if (key.keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Return) ||
            key.keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Enter)) {
            showMargin();
            return true;
        }
        return tmqdataform::keyPressed(key);
    }
};

} // namespace

// The form opens its search, prints and lists by name, so they are registered together with it.
void registerDeliveryNotes()
{
    registerDeliveryNoteSearches();
    registerNotePrints();
    registerNoteLists();
    registerForm<DeliveryNoteForm>(forms::levbon);
}

} // namespace quendral
