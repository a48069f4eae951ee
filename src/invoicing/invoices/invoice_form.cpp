// The invoice form "factuur": the open invoices and credit notes with their lines, whatever made them.

#include "invoicing/invoices/invoice_form.h"

#include "invoicing/documents/document_form.h"
#include "invoicing/form_names.h"
#include "invoicing/invoices/document_kind.h"
#include "invoicing/rules/customer_terms.h"
#include "invoicing/rules/document_number.h"
#include "invoicing/rules/printed_invoice.h"
#include "lib/appl/appl.h"
#include "lib/appl/code_lists.h"
#include "lib/appl/firms.h"
#include "lib/money/currency.h"
#include "lib/numbering/counters.h"
#include "lib/numbering/documents.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "masterdata/form_names.h"
#include "masterdata/parties/firm_chooser.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/bwpx.h"
#include "schema/f_dfpx.h"
#include "schema/f_hfpx.h"
#include "schema/grond.h"
#include "schema/klpx.h"
#include "schema/mntpx.h"
#include "schema/rkpx.h"

namespace quendral {
namespace {

/// The firm chooser of a kind's counter, when a firm has a counter of its own and the chooser is there: it comes with
/// the firms' counters, and until then the standard counter numbers every document.
FormRef firmChooserFor(const QString& kind)
{
    const FormRef chooser = kind == "K" ? forms::factuur_nummering_kn : forms::factuur_nummering_facturen;
    if (!isFormRegistered(chooser))
        return {};
    const auto ownCounter = [&](const Firm& firm) { return !isBlank(kind == "K" ? firm.kn_code : firm.factuur_code); };
    return std::ranges::any_of(appl.tFirma, ownCounter) ? chooser : FormRef();
}

/// The total that the form shows of the document: what its print bills before VAT, with its global discount and its
/// postage.
Decimal invoiceTotal(const F_hfpx& header, const std::vector<F_dfpx>& lines)
{
    return printedInvoice(documentSource(header, lines), printRulesFor(header.hf_mnt, header.hf_taal)).totals.amount;
}

const DocumentTraits<F_hfpx, F_dfpx> invoice{
    .caption = "Facturen",
    .lookup = F_hfpx::lookup,
    .options =
        {.numbering = {.allowkeyinput = false},
         .actions = {.firstfieldfocus = "keyKlant"},
         .printing = {.afdform = forms::prtfak, .printdoc = true, .autoprint = true, .showprintformautoprint = false}},
    .number = &F_hfpx::hf_nr,
    .customer = &F_hfpx::hf_klt,
    .currency = &F_hfpx::hf_mnt,
    .language = &F_hfpx::hf_taal,
    .date = &F_hfpx::hf_dat,
    .account = &F_hfpx::hf_stimp,
    .vat = &F_hfpx::hf_stbtw,
    .commission = &F_hfpx::hf_stkom,
    .withLines = &F_hfpx::hf_detail,
    .fiscal = &F_hfpx::hf_fisk,
    .createdOn = &F_hfpx::hf_datc,
    .madeBy = &F_hfpx::hf_opmaak,
    .printed = &F_hfpx::hf_afd,
    .kind = &F_hfpx::hf_doc,
    .lineDocument = &F_dfpx::df_nr,
    .lineNumber = &F_dfpx::df_det,
    .lineSection = &F_dfpx::df_rnr,
    .lineVat = &F_dfpx::df_btw,
    .lineAccount = &F_dfpx::df_imp,
    .linePrintsDetail = &F_dfpx::df_afddet,
    .lineDescription = &F_dfpx::df_oms,
    .linePrice = &F_dfpx::df_vkp,
    .lineProductKind = &F_dfpx::df_produkttype,
    .lineProduct = &F_dfpx::df_art,
    .lineKey = &F_dfpx::df_key,
    .lineKind = &F_dfpx::df_doc,
    .lineCommission = &F_dfpx::df_kom,
    .lineGroup = &F_dfpx::df_grc,
    .total = invoiceTotal,
    // New lines take the invoice's account also where the dossier fixes one, and go into the standard section only
    // while the dossier works without sections.
    .takesFixedAccount = false,
    .standardSectionAlways = false,
};

class InvoiceForm final : public DocumentForm<F_hfpx, F_dfpx> {
public:
    InvoiceForm() : DocumentForm(invoice)
    {
        addAction(
            "Totalisatie facturen", [] { runForm(forms::factuur_totfact); },
            [this] { return status() == FormStatus::Browse; });
        lines.where(&F_dfpx::df_doc, [this] { return Value(r.hf_doc); }).copyfields({&F_dfpx::df_grc});
    }

private:
    DocumentKindInfo m_kind = documentKindInfo("F");

    bool Init() override
    {
        // Opened as (kind, number, print) or, as a plain data form, (number).
        if (FormArguments given = parameters();
            !given.isEmpty() && (given[0] == Value("F") || given[0] == Value("K"))) {
            m_kind = documentKindInfo(given.takeFirst().text());
            // The number alone is not a key: an invoice and a credit note may share it.
            if (!given.isEmpty() && !isBlank(given[0].toString()))
                given[0] = m_kind.kind + given[0].toString();
            if (given.size() > 1 && given[1].logical())
                m_printAtOnce = true;
            if (given.size() > 1)
                given[1] = Value();
            setParameters(std::move(given));
        }
        vwpDoc = m_kind.kind;
        setCaption("$" + m_kind.captionCode);
        searching.navindex = m_kind.kind == "K" ? &*F_hfpx::krediet : &*F_hfpx::factnr;
        searching.Filter = QString("hf_doc = '%1'").arg(m_kind.kind);
        numbering.bestandscode = m_kind.counter;
        numbering.dbform = firmChooserFor(m_kind.kind);
        numbering.counterOf = firmCounter(m_kind.kind == "K" ? &Firm::kn_code : &Firm::factuur_code);
        if (!tmqdataform::Init())
            return false;
        if (m_printAtOnce && !isBlank(r.hf_nr))
            runForm(forms::prtfak, {r.hf_nr, true});
        return true;
    }

    /// The firms' counters number in the one series of the kind: a number that a document of another firm holds is
    /// refused before it is drawn, so that the counter stays where it was.
    /// A firm that got a counter of its own since the form opened, here or on another workstation, numbers from it.
    void beforenew() override
    {
        DocumentForm::beforenew();
        readFirms();
        numbering.dbform = firmChooserFor(m_kind.kind);
    }

    bool beforedraw(const QString& counter) override
    {
        const auto holder = documentHolding(m_kind.kind, NullLead(nextNumber(counter), documentNumberDigits));
        if (holder)
            Dsp_Message(numberHeldMessage(*holder, counter), MessageKind::Warning);
        return !holder;
    }

    Layout layout() override
    {
        return Column{
            Across{masterKey("Document", r.hf_nr).named("keyNummer").mask("99999999"),
                   label([this] { return r.hf_naam; }).named("lblNaam").bold().stretch(),
                   label([this] { return currencyName(); }).named("lblMunt")},
            Pages{customerPage(), detailPage()},
        };
    }

    Layout customerPage()
    {
        return Page{
            "Klant",
            Columns{
                Column{
                    // Descriptions a little narrower than usual, so that the form stands beside the stations on a
                    // screen of 1366 pixels.
                    key("Code klant", r.hf_klt, Klpx::lookup)
                        .named("keyKlant")
                        .dataform(forms::klweeg)
                        .descriptionWidth(20)
                        .changed([this] { return takeCustomer(); }),
                    heading("Klantgegevens"),
                    field(r.hf_ref),
                    field("$_term.onze ref", r.hf_onze_ref),
                    choice("Muntcode", r.hf_mnt, rowsOf(&Mntpx::mt_cod, &Mntpx::mt_oms)).named("cbxMunt"),
                    choice(r.hf_bvw, rowsOf(&Bwpx::bw_cod, appl.taal == "F" ? &Bwpx::bw_omsf : &Bwpx::bw_oms))
                        .named("cbxBetalingsvw")
                        .allowEmpty(),
                    field(r.hf_kkon).named("txtKkon").onlyIf(!ms_fakinc),
                    field(r.hf_glkort).changed([this] { return recount(); }),
                    field(r.hf_port).changed([this] { return recount(); }),
                },
                Column{
                    field(r.hf_dat),
                    key("$_term.grond", r.hf_grond, Grond::lookup)
                        .named("keyGrond")
                        .allowinvalidinput()
                        .descriptionWidth(20),
                    Group{
                        "Voor te stellen op detailniveau",
                        key(r.hf_stimp, Rkpx::lookup).descriptionWidth(20).enabledWhen([this] { return !r.hf_detail; }),
                        choice(r.hf_stbtw, lists::tbtw).enabledWhen([this] { return !r.hf_detail; })},
                    choice("$_term.firma", r.hf_firma, firmChoices).named("cbxFirma").allowEmpty(),
                    field("$_term.ontvangen", r.hf_kas),
                    field("$_term.opmaak", r.hf_opmaak).readOnly(),
                    check("$_term.geexporteerd", r.hf_overgeboekt),
                },
            },
        }
            .as(m_customerPage);
    }

    Layout detailPage()
    {
        const Column fields{
            productKindChoice(),
            productKey(),
            field(lines->df_oms).named("txtOms"),
            Across{field(lines->df_aant).named("txtAantal").changed([this] { return recount(); }),
                   choice("", lines->df_vke, [this] { return unitChoices(); }).named("cbxEenheid").allowEmpty()},
            Across{field(lines->df_vkp).named("txtPrijs").price([this] { return lines->df_btw; }).changed([this] {
                       return recount();
                   }),
                   field("$factuur.korting", lines->df_kort).named("txtKorting").changed([this] { return recount(); })},
            choice(lines->df_btw, lists::tbtw).named("cbxBtw").visibleWhen([this] { return !r.hf_fisk; }),
            field(lines->df_transport).named("txtTransport").price([this] { return lines->df_btw; }).changed([this] {
                return recount();
            }),
            key("$_term.rekeningnr", lines->df_imp, Rkpx::lookup)
                .named("keyRekening")
                .tabStop(sysvar.datadetailtabstop),
        };
        return Page{
            "Detail",
            detail(lines,
                   {column("$factuur.artikel", &F_dfpx::df_oms).width(40), column("$factuur.aantal", &F_dfpx::df_aant),
                    column("$factuur.per", &F_dfpx::df_vke), column("$factuur.prijs", &F_dfpx::df_vkp),
                    column("$factuur.korting", &F_dfpx::df_kort)},
                   fields)
                .named("detail")
                .autocreatefirstline()
                .enabledWhen([this] { return !isBlank(r.hf_klt); }),
            Across{label([this] { return totalText(); }).named("lblTotaal").bold(),
                   label([this] { return customerFigures(); }).named("lblKlant")},
        };
    }

    QString totalText() const { return KiesTaal("factuur.totaal document") + m_total.toString(2); }

    QString customerFigures() const
    {
        const Klpx customer = find(Klpx::code, r.hf_klt).value_or(Klpx());
        QStringList parts;
        if (customer.kl_regie != 0)
            parts << translated("Tarief regie : ") + customer.kl_regie.toString(2);
        if (customer.kl_km != 0)
            parts << translated("Afstand in km : ") + QString::number(customer.kl_km);
        return parts.join("    ");
    }

    bool takeCustomer()
    {
        const auto customer = find(Klpx::code, r.hf_klt);
        if (!customer)
            return true;
        if (!isBlank(customer->kl_rvc9))
            Dsp_Message(customer->kl_rvc9 + (isBlank(customer->kl_rvc10) ? QString() : "\n" + customer->kl_rvc10));
        r.hf_naam = customer->kl_opv;
        r.hf_taal = customer->kl_t;
        r.hf_bvw = customer->kl_bvw;
        r.hf_mnt = isBlank(customer->kl_mnt) ? r.hf_mnt : customer->kl_mnt;
        r.hf_agent = customer->kl_agt;
        r.hf_stkom = customer->kl_kom;
        r.hf_kkon = customer->kl_kkon;
        r.hf_regie = customer->kl_regie;
        r.hf_srt = customer->kl_srt;
        r.hf_glkort = customer->kl_kort;
        takeFirm(*customer);
        // The code of the customer's VAT kind; a customer of no kind, as the weighing program makes them, has his
        // invoicing code.
        if (const QString vat = vatCodeOfKind(customer->kl_srt); !vat.isEmpty())
            r.hf_stbtw = vat;
        else if (!isBlank(customer->kl_wgbtw))
            r.hf_stbtw = customer->kl_wgbtw;
        return true;
    }

    /// The firm whose counter numbered the document; 0 when the standard counter did.
    int counterFirm() const
    {
        const QString counter = isBlank(r.hf_dagboek) && r.isNew() ? dagboek() : r.hf_dagboek;
        const auto firm = appl.firmWithCounter(m_kind.kind, counter);
        return firm ? firm->number : 0;
    }

    /// A document numbered by a firm's counter is that firm's. Any other follows its customer to the customer's
    /// firm, unless the clerk chose another firm for it: the accounting export of a firm takes only its documents.
    void takeFirm(const Klpx& customer)
    {
        const int proposed = documentFirm(customer);
        if (counterFirm() == 0 && (r.hf_firma == 0 || r.hf_firma == m_customerFirm))
            r.hf_firma = proposed;
        m_customerFirm = proposed;
    }

    void record_selected() override { m_customerFirm = documentFirm(r.hf_klt); }

    void setkey() override { r.hf_doc = m_kind.kind; }

    /// Its kind, the invoice's own proposals for lines, and the hourly, fixed and distance costs of the dossier.
    void initvalues() override
    {
        DocumentForm::initvalues();
        r.hf_doc = m_kind.kind;
        // The standard code of invoicing, else the dossier's, so that a new dossier's lines have a rate too.
        if (!isBlank(sysvar.stfactbtw))
            r.hf_stbtw = sysvar.stfactbtw;
        r.hf_stimp = sysvar.facturatie_rekening_verkopen;
        r.hf_uurkost = ms_uurkost;
        r.hf_vastekost = ms_vastekost;
        r.hf_kmkost = ms_kmkost;
        r.hf_pc = appl.machine.section(u'#', 0, 0);
        // The firm chosen for the number, also one that numbers from the standard counter.
        r.hf_firma = counterFirm() != 0 || numberChoice().isNull() ? counterFirm() : numberChoice().integer();
    }

    bool beforesave() override
    {
        if (sysvar.gnafdruk)
            r.hf_omr = PrMuntCoef(r.hf_dat, r.hf_mnt);
        if (isBlank(r.hf_dagboek) && !isBlank(dagboek()))
            r.hf_dagboek = dagboek();
        return true;
    }

    bool m_printAtOnce = false;
    /// The firm that the document's customer gives it, for as long as the clerk keeps it.
    int m_customerFirm = 0;
};

} // namespace

void registerInvoiceForm()
{
    registerForm<InvoiceForm>(forms::factuur, {"F"});
}

} // namespace quendral
