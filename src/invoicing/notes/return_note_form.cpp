// The return-note form "retour": goods that customers send back, which become credit notes.

#include "invoicing/articles/sorted_choices.h"
#include "invoicing/documents/document_form.h"
#include "invoicing/form_names.h"
#include "invoicing/notes/delivery_notes.h"
#include "invoicing/procedures/return_to_credit.h"
#include "invoicing/rules/customer_terms.h"
#include "invoicing/rules/document_number.h"
#include "invoicing/rules/document_search.h"
#include "lib/appl/code_lists.h"
#include "lib/settings/ms_sys.h"
#include "masterdata/form_names.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/bwpx.h"
#include "schema/f_arpx.h"
#include "schema/f_drpx.h"
#include "schema/f_grpx.h"
#include "schema/f_hrpx.h"
#include "schema/f_rrpx.h"
#include "schema/klpx.h"
#include "schema/mntpx.h"
#include "schema/rkpx.h"

namespace quendral {
namespace {

// Binds the generic document form to the three return-note tables: F_hrpx for the header, F_drpx
// for the lines and F_rrpx for the sections. Each role, such as customer, currency or line price,
// is a pointer to the field that holds it. Designated initializers must keep the order in which
// DocumentTraits declares its members, so a new entry cannot simply go at the end.
const DocumentTraits<F_hrpx, F_drpx, F_rrpx> returnNote{
    .caption = "Retournota's",
    .lookup = F_hrpx::lookup,
    // Long captions wrap, so that the note fits beside the stations also where the dock is wider, as in French.
    .options = {.windowing = {.captionWidth = 14},
                .numbering = {.allowkeyinput = false},
                .actions = {.firstfieldfocus = "keyKlant"},
                .direct_search = {.enable = true, .nullleadpos = documentNumberDigits}},
    .number = &F_hrpx::hr_nr,
    .customer = &F_hrpx::hr_klt,
    .currency = &F_hrpx::hr_mnt,
    .language = &F_hrpx::hr_taal,
    .date = &F_hrpx::hr_dat,
    .account = &F_hrpx::hr_stimp,
    .vat = &F_hrpx::hr_stbtw,
    .commission = &F_hrpx::hr_stkom,
    .withLines = &F_hrpx::hr_detail,
    .fiscal = &F_hrpx::hr_fisk,
    .rate = &F_hrpx::hr_omr,
    .lineDocument = &F_drpx::dr_nr,
    .lineNumber = &F_drpx::dr_det,
    .lineSection = &F_drpx::dr_rub,
    .lineVat = &F_drpx::dr_btw,
    .lineAccount = &F_drpx::dr_imp,
    .linePrintsDetail = &F_drpx::dr_afddet,
    .lineDescription = &F_drpx::dr_oms,
    .linePrice = &F_drpx::dr_vkp,
    .sectionDocument = &F_rrpx::rr_nr,
    .sectionCode = &F_rrpx::rr_rnr,
    .sectionName = &F_rrpx::rr_oms,
    .sectionPrintsPrices = &F_rrpx::rr_afdpr,
    .sectionPrintsDetail = &F_rrpx::rr_afddet,
    .newOnCustomerPage = false,
};

// Adds to the generic document form what is particular to returns: the two pages, the values
// copied from customer and article, and the action that turns the note into a credit note. The
// header being edited is r and the current line is reached through lines.
class ReturnNoteForm final : public DocumentForm<F_hrpx, F_drpx, F_rrpx> {
public:
    ReturnNoteForm() : DocumentForm(returnNote)
    {
        addAction("Aanmaken kredietnota", [this] { makeCreditNote(); });
    }

private:
    // The name beside the number is read through a lambda, so it can follow hr_naam when
    // takeCustomer fills it in after the layout was built.
    Layout layout() override
    {
        return Column{
            Across{masterKey("Retournota", r.hr_nr).named("keyNummer").mask(QString(documentNumberDigits, u'9')),
                   label([this] { return r.hr_naam; }).named("lblNaam").bold().stretch()},
            Pages{customerPage(), detailPage()},
        };
    }

    // Choosing a customer runs takeCustomer, which fills the currency, payment terms and other
    // fields of this page; the user can still adjust the editable ones afterwards.
    Layout customerPage()
    {
        // True as long as hr_detail is not set. It is passed to enabledWhen, so currency, account
        // and VAT can be changed only until hr_detail is set and are closed after that. It is a
        // lambda so that the state is tested when asked for, not once while the page is built.
        const auto frozen = [this] { return !r.hr_detail; };
        return Page{
            "Klant",
            Columns{
                Column{key(r.hr_klt, Klpx::lookup)
                           .named("keyKlant")
                           .dataform(forms::klanten)
                           .descriptionWidth(20)
                           .changed([this] { takeCustomer(); }),
                       choice(r.hr_mnt, rowsOf(&Mntpx::mt_cod, &Mntpx::mt_oms)).named("cbxMunt").enabledWhen(frozen),
                       choice(r.hr_bvw, rowsInLanguage(&Bwpx::bw_cod, &Bwpx::bw_oms, &Bwpx::bw_omsf, false))
                           .named("cbxBetalingsvw")
                           .allowEmpty(),
                       field(r.hr_kkon).mask("99.99").onlyIf(!ms_fakinc), field(r.hr_glkort).mask("99.99"),
                       field(r.hr_vermind).mask("99.99").unit("%"), field(r.hr_ref).width(24)},
                Column{field(r.hr_dat), field(r.hr_oms).width(24),
                       key(r.hr_stimp, Rkpx::lookup).named("keyImputatie").descriptionWidth(16).enabledWhen(frozen),
                       choice(r.hr_stbtw, lists::tbtw).named("cbxBtw").enabledWhen(frozen)}},
        };
    }

    // The fields are bound to the current line. The group is tied to the article key through
    // dr_grc, because takeArticle needs the group as well as the article to find the row.
    Layout detailPage()
    {
        const Column fields{
            choice(lines->dr_grc, rowsOf(&F_grpx::gr_cod, &F_grpx::gr_oms)).named("cbxGroep").allowEmpty(),
            key("Artikel", lines->dr_art, F_arpx::lookup)
                .named("keyArtikel")
                .tablegroep(lines->dr_grc)
                .retgroep()
                .changed([this] { takeArticle(); }),
            memo(lines->dr_oms).named("txtOms").lines(2),
            Across{field(lines->dr_aant).named("txtAantal"),
                   choice(lines->dr_vke, [this] { return unitChoices(); }).named("cbxEenheid").allowEmpty()},
            Across{field(lines->dr_vkp).named("txtPrijs").price([this] { return lines->dr_btw; }).currency([this] {
                       // The price field asks for the VAT code of the line and the currency of the
                       // header through lambdas, so a later change of either is seen without
                       // building the page again.
                       return r.hr_mnt;
                   }),
                   field(lines->dr_kort).named("txtKorting").mask("999.99")},
            Across{choice(lines->dr_btw, lists::tbtw).named("cbxBtwLijn"),
                   key(lines->dr_imp, Rkpx::lookup).named("keyRekening").onlyIf(!ms_vastimp)},
        };
        // The lines stay closed until a customer is filled in. takeArticle picks the description
        // by the language that takeCustomer puts in the header, so the customer has to come first.
        return Page{"Detail",
                    detail(lines,
                           {column("Artikel", &F_drpx::dr_art), column("Omschrijving", &F_drpx::dr_oms).width(40),
                            column("Aantal", &F_drpx::dr_aant), column(&F_drpx::dr_vke), column(&F_drpx::dr_vkp),
                            column(&F_drpx::dr_kort)},
                           fields)
                        .named("lijnen")
                        .autocreatefirstline()
                        .enabledWhen([this] { return !isBlank(r.hr_klt); })};
    }

    // Copies the customer's terms into the header, so later changes to the customer do not reach
    // this note by themselves. Choosing another customer overwrites these fields, also where the
    // user had edited them. An unknown customer leaves the header as it was.
    void takeCustomer()
    {
        const auto customer = find(Klpx::code, r.hr_klt);
        if (!customer)
            return;
        r.hr_naam = customer->kl_opv;
        // A customer without a language gets "N", so that the test for "F" in takeArticle has a
        // definite value to work with.
        r.hr_taal = isBlank(customer->kl_t) ? QString("N") : customer->kl_t;
        // A customer without a currency falls back to ms_munt from the settings.
        r.hr_mnt = isBlank(customer->kl_mnt) ? ms_munt : customer->kl_mnt;
        r.hr_bvw = customer->kl_bvw;
        r.hr_kkon = customer->kl_kkon;
        r.hr_imp = customer->kl_imp;
    }

    // Fills the current line from the article found by group and article code together. When no
    // row matches, the line keeps what it had, so a text and price typed by hand survive.
    void takeArticle()
    {
        const auto article = find(F_arpx::arcod, lines->dr_grc, lines->dr_art);
        if (!article)
            return;
        // The ar_omf text is used only when the note's language is "F" and that text exists. With
        // language "F" and a blank ar_omf, or with any other language, the line gets ar_omn.
        lines->dr_oms = r.hr_taal == "F" && !isBlank(article->ar_omf) ? article->ar_omf : article->ar_omn;
        lines->dr_vke = article->ar_nve;
        // Replaces the price on the line each time the article changes, so a price typed earlier
        // has to be entered again after choosing another article.
        lines->dr_vkp = article->ar_vkp1;
        lines->dr_hoev = article->ar_hoev;
        // A blank VAT code on the article keeps the one already on the line instead of clearing
        // it; the account below follows the same rule.
        if (!isBlank(article->ar_btw))
            lines->dr_btw = article->ar_btw;
        if (!isBlank(article->ar_imp))
            lines->dr_imp = article->ar_imp;
    }

    /// The return note becomes a credit note and is gone; the form shows the one beside it.
    void makeCreditNote()
    {
        // An empty result from RetKn means there is nothing to move away from, so the form stays
        // on the current note.
        if (!RetKn(r).isEmpty())
            nvreread();
    }
};

} // namespace

void registerReturnNotes()
{
    // The search uses the column set shared with the other documents, with the code index for
    // numbers and the naam index for names. It is registered apart from the form, under its own
    // name serret.
    registerSearch(forms::serret, [] {
        return ColumnSearch{.caption = "Opzoeken retournota's",
                            .index = F_hrpx::code,
                            .columns =
                                documentSearchColumns(&F_hrpx::hr_nr, &F_hrpx::hr_naam, &F_hrpx::hr_klt,
                                                      &F_hrpx::hr_dat, &F_hrpx::hr_ref, F_hrpx::code, F_hrpx::naam)};
    });
    registerForm<ReturnNoteForm>(forms::retour);
}

} // namespace quendral
