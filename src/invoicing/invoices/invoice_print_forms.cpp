// The print of invoices and credit notes, their search and the totals over a range of invoices.

#include "invoicing/invoices/invoice_print_forms.h"

#include "invoicing/form_names.h"
#include "invoicing/invoices/document_kind.h"
#include "invoicing/rules/document_number.h"
#include "invoicing/rules/invoice_report.h"
#include "invoicing/rules/money.h"
#include "lib/appl/appl.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "printing/print_forms.h"
#include "schema/f_dfpx.h"
#include "schema/f_hfpx.h"
#include "schema/klpx.h"
#include "ui/search/column_search.h"

namespace quendral {
namespace {

// Any kind other than "K" gets the invoice numbers, the same default as in `documentKindInfo`.
const Lookup& numbersOf(const QString& kind)
{
    return kind == "K" ? F_hfpx::creditnote_lookup : F_hfpx::invoice_lookup;
}

// The control edits `number` in place, so the string must live as long as the form. The filter
// keeps its own copy of `kind`, because a caller may pass a literal such as "F" whose temporary
// string is gone after the call.
tmqkeyinput& numberKey(ControlFactory& form, const QString& caption, QString& number, const QString& kind)
{
    return form.key(caption, number, numbersOf(kind)).mask(QString(documentNumberDigits, u'9')).filter([kind] {
        return col(&F_hfpx::hf_doc) == kind;
    });
}

/// "prtfak": prints the documents of a range of numbers of the kind in `vwpDoc`.
class InvoicePrint final : public tmqprintform {
public:
    // The kind is known when the dialog is made: its selection is laid out before initvar() runs.
    InvoicePrint() : tmqprintform("Afdrukken facturen"), m_kind(vwpDoc == "K" ? "K" : "F")
    {
        rename(forms::prtfak);
        rapport = "factuur";
        bestandscode = "FAK";
        directcloseparameter = true;
        publish("sel_aangepaste_titel", sel_aangepaste_titel);
    }

private:
    const QString m_kind;
    QString van, tot;
    bool sel_aangepaste_titel = false;

    bool initvar() override
    {
        setCaption(m_kind == "K" ? "Afdrukken kredietnota's" : "Afdrukken facturen");
        // Both ends start at the number the form was opened with, so that number alone is the
        // proposed range. This comes before `takeCopies()`, which looks up the document in `van`.
        van = tot = givenDocumentNumber(parameter(1));
        takeCopies();
        printCopies = !ms_percopie;
        printHeader = ms_hdfak;
        return tmqprintform::initvar();
    }

    Layout selectie() override
    {
        const bool credit = m_kind == "K";
        return Column{
            numberKey(*this, credit ? "Van kredietnota" : "Van factuur", van, m_kind).named("keyVan").changed([this] {
                return takeCopies();
            }),
            numberKey(*this, credit ? "Tot kredietnota" : "Tot factuur", tot, m_kind).named("keyTot"),
            check("Aangepaste titel afdrukken", sel_aangepaste_titel).named("chkAangepasteTitel"),
            field("", sysvar.factuur_titel).named("txtTitel"),
        };
    }

    // The first document of the range decides the number of copies for the whole run. `Copies`
    // keeps its value when that document or its customer is not found, or when the customer's own
    // number is 0. The result is true in each case, so the key's change is accepted.
    bool takeCopies()
    {
        if (const auto header = find(F_hfpx::code, m_kind, van)) {
            if (const auto customer = find(Klpx::code, header->hf_klt); customer && customer->kl_cop > 0)
                Copies = customer->kl_cop;
        }
        return true;
    }

    void Command1() override
    {
        // The title field writes straight into `sysvar`, so this stores the typed title for later
        // runs, also when the box that prints it is not ticked.
        sysvar.save();
        const qint64 from = van.toLongLong();
        // An empty or lower end means one document: with `van` 120 and `tot` empty, `tot` reads as
        // 0 and the loop runs from 120 to 120.
        const qint64 to = std::max(from, tot.toLongLong());
        for (qint64 number = from; number <= to; ++number) {
            const QString document = NullLead(number, documentNumberDigits);
            const auto data = invoiceReport(m_kind, document, sel_aangepaste_titel ? sysvar.factuur_titel : QString());
            // Numbers in the range without a document of this kind are passed over, and the run
            // goes on with the next one.
            if (!data)
                continue;
            // Each document sets its own language, and does so before the file name is made,
            // because the name depends on it.
            reportLanguage = data->variable("Taal").text();
            bijlage_naam = documentFileName(m_kind, document, reportLanguage);
            const QString customer = find(F_hfpx::code, m_kind, document).value_or(F_hfpx()).hf_klt;
            // A document is marked as printed only when `print` succeeded and the output was the
            // printer; any other output leaves the mark as it was.
            if (print(*data, {.klt = customer}) && output_type == Output::Printer)
                markPrinted(m_kind, document);
        }
    }
};

/// "factuur_totfact": the invoices of a range, without and with VAT.
class InvoiceTotals final : public tmqform {
public:
    InvoiceTotals() : tmqform("Totalisatie facturen") { windowing.modal = true; }

private:
    QString vanfactuur, totfactuur;
    Decimal totexcl, totincl;

    Layout layout() override
    {
        return Column{
            numberKey(*this, "Van factuur", vanfactuur, "F").named("keyVan"),
            numberKey(*this, "Tot factuur", totfactuur, "F").named("keyTot"),
            button("Bereken", [this] { compute(); }).named("btnBereken"),
            field("Totaal Exclusief", totexcl).named("txtExclusief").mask("999,999,999.99").readOnly(),
            field("Totaal Inclusief", totincl).named("txtInclusief").mask("999,999,999.99").readOnly(),
            okCancel(),
        };
    }

    // Adds up the range from the stored invoices and lines at each press of the button. The totals
    // start from zero every time, so a second press replaces the shown figures and does not add to
    // them.
    void compute()
    {
        RangeTotals totals;
        Cursor<F_hfpx> invoices(F_hfpx::factnr);
        invoices.range(isBlank(vanfactuur) ? Key() : Key(vanfactuur), isBlank(totfactuur) ? Key() : Key(totfactuur));
        for (const F_hfpx& invoice : invoices) {
            QList<std::pair<LineAmounts, QString>> lines;
            // The prefix holds the kind as well as the number, because a credit note may carry the
            // same number as an invoice and its lines would otherwise be counted too.
            for (const F_dfpx& line : Cursor(F_dfpx::code).prefix({invoice.hf_doc, invoice.hf_nr}))
                lines.append({{line.df_aant, line.df_vkp, line.df_kort, line.df_transport}, line.df_btw});
            // The global discount belongs to one invoice, so it goes in with that invoice's lines
            // before the sums are added together.
            totals += rangeTotalsOf(lines, invoice.hf_glkort);
        }
        totexcl = totals.excluding;
        totincl = totals.including;
    }
};

/// "serfact": finds a document by number or by customer; its caption says which kind the caller lets it list.
class DocumentSearch final : public tmqbrowsesearch {
public:
    DocumentSearch() : tmqbrowsesearch(declaration()) {}

    static ColumnSearch declaration()
    {
        return {.caption = "Opzoeken facturen / kredietnota's",
                .index = F_hfpx::code,
                .regfrm = "SRFAC",
                .columns = {column(&F_hfpx::hf_nr).order(F_hfpx::code).nullleadpos(documentNumberDigits),
                            column("Opvraagnaam klant", &F_hfpx::hf_naam).order(F_hfpx::naam), column(&F_hfpx::hf_dat),
                            column("P", &F_hfpx::hf_afd), column("Overgeboekt", &F_hfpx::hf_overgeboekt),
                            column(&F_hfpx::hf_ref), column(&F_hfpx::hf_oms).width(30)}};
    }

private:
    // Works out the kind from the caller's filter, for the caption alone; the filter itself is not
    // changed. A filter of the user goes before that of the caller. When neither the text nor the
    // condition settles the kind, the general caption stays.
    bool initvar() override
    {
        const QString filter = request.userFilter.isEmpty() ? request.filter : request.userFilter;
        F_hfpx credit;
        credit.hf_doc = "K";
        F_hfpx invoice;
        invoice.hf_doc = "F";
        std::optional<bool> ofCredit;
        // Only the text after the first "=" is searched: "hf_doc = 'F'" leaves " 'F'", which holds
        // an F, so the caption is that of the invoices; "hf_doc = 'K'" holds none and gives that
        // of the credit notes.
        if (filter.contains('='))
            ofCredit = !filter.section('=', 1).contains('F');
        else if (!request.where.isAlways() && request.where.matches(credit) != request.where.matches(invoice))
            ofCredit = request.where.matches(credit);
        if (ofCredit)
            setCaption(*ofCredit ? "Opzoeken kredietnota's" : "Opzoeken facturen");
        return tmqbrowsesearch::initvar();
    }
};

} // namespace

void registerInvoicePrintForms()
{
    registerForm<InvoicePrint>(forms::prtfak);
    registerForm<InvoiceTotals>(forms::factuur_totfact);
    registerForm<DocumentSearch>(forms::serfact);
}

} // namespace quendral
