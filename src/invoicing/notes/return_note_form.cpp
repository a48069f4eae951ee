// The return-note form "retour": goods that customers send back, which become credit notes.

#include "invoicing/form_names.h"
#include "invoicing/notes/delivery_notes.h"
#include "invoicing/procedures/return_to_credit.h"
#include "invoicing/rules/customer_terms.h"
#include "invoicing/rules/document_lines.h"
#include "invoicing/rules/document_number.h"
#include "invoicing/rules/document_search.h"
#include "invoicing/rules/sales_units.h"
#include "lib/appl/code_lists.h"
#include "lib/money/currency.h"
#include "lib/settings/ms_sys.h"
#include "masterdata/form_names.h"
#include "platform/base/clock.h"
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
#include "ui/data_forms.h"

namespace quendral {
namespace {

class ReturnNoteForm final : public tmqdataform {
public:
    ReturnNoteForm()
        : tmqdataform("Retournota's", F_hrpx::lookup,
                      {.numbering = {.allowkeyinput = false},
                       .actions = {.firstfieldfocus = "keyKlant"},
                       .direct_search = {.enable = true, .nullleadpos = documentNumberDigits}})
    {
        lines.hoofddetail(r.hr_detail)
            .lastlinefilter([](const F_drpx& line) { return isBlank(line.dr_oms) && line.dr_vkp == 0; })
            .setkey([this](F_drpx& line) { newLine(line); });
        sections.setkey([this](F_rrpx& section) { section.rr_nr = r.hr_nr; });
        addAction("Aanmaken kredietnota", [this] { makeCreditNote(); });
    }

private:
    F_hrpx& r = bind<F_hrpx>();
    Lines<F_drpx> lines{&F_drpx::dr_nr, r.hr_nr, &F_drpx::dr_det};
    Lines<F_rrpx> sections{&F_rrpx::rr_nr, r.hr_nr, &F_rrpx::rr_rnr};

    Layout layout() override
    {
        return Column{
            Across{masterKey("Retournota", r.hr_nr).named("keyNummer").mask(QString(documentNumberDigits, u'9')),
                   label([this] { return r.hr_naam; }).named("lblNaam").bold().stretch()},
            Pages{customerPage(), detailPage()},
        };
    }

    Layout customerPage()
    {
        const auto frozen = [this] { return !r.hr_detail; };
        return Page{
            "Klant",
            Columns{
                Column{key(r.hr_klt, Klpx::lookup).named("keyKlant").dataform(forms::klanten).changed([this] {
                           takeCustomer();
                       }),
                       choice(r.hr_mnt, rowsOf(&Mntpx::mt_cod, &Mntpx::mt_oms)).named("cbxMunt").enabledWhen(frozen),
                       choice(r.hr_bvw, rowsOf(&Bwpx::bw_cod, &Bwpx::bw_oms)).named("cbxBetalingsvw").allowEmpty(),
                       field(r.hr_kkon).mask("99.99").onlyIf(!ms_fakinc), field(r.hr_glkort).mask("99.99"),
                       field(r.hr_vermind).mask("99.99").unit("%"), field(r.hr_ref)},
                Column{field(r.hr_dat), field(r.hr_oms),
                       key(r.hr_stimp, Rkpx::lookup).named("keyImputatie").enabledWhen(frozen),
                       choice(r.hr_stbtw, lists::tbtw).named("cbxBtw").enabledWhen(frozen)}},
        };
    }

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
                       return r.hr_mnt;
                   }),
                   field(lines->dr_kort).named("txtKorting").mask("999.99")},
            Across{choice(lines->dr_btw, lists::tbtw).named("cbxBtwLijn"),
                   key(lines->dr_imp, Rkpx::lookup).named("keyRekening").onlyIf(!ms_vastimp)},
        };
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

    /// The names of the units in the return note's language.
    Choices unitChoices() const
    {
        Choices rows;
        for (const QString& name : salesUnitNames(r.hr_taal))
            rows.push_back({Value(name), name});
        return rows;
    }

    void takeCustomer()
    {
        const auto customer = find(Klpx::code, r.hr_klt);
        if (!customer)
            return;
        r.hr_naam = customer->kl_opv;
        r.hr_taal = isBlank(customer->kl_t) ? QString("N") : customer->kl_t;
        r.hr_mnt = isBlank(customer->kl_mnt) ? ms_munt : customer->kl_mnt;
        r.hr_bvw = customer->kl_bvw;
        r.hr_kkon = customer->kl_kkon;
        r.hr_imp = customer->kl_imp;
    }

    void takeArticle()
    {
        const auto article = find(F_arpx::arcod, lines->dr_grc, lines->dr_art);
        if (!article)
            return;
        lines->dr_oms = r.hr_taal == "F" && !isBlank(article->ar_omf) ? article->ar_omf : article->ar_omn;
        lines->dr_vke = article->ar_nve;
        lines->dr_vkp = article->ar_vkp1;
        lines->dr_hoev = article->ar_hoev;
        if (!isBlank(article->ar_btw))
            lines->dr_btw = article->ar_btw;
        if (!isBlank(article->ar_imp))
            lines->dr_imp = article->ar_imp;
    }

    void newLine(F_drpx& line)
    {
        line.dr_nr = r.hr_nr;
        if (isBlank(line.dr_rub))
            line.dr_rub = standardSection;
        line.dr_btw = r.hr_fisk ? "B" : r.hr_stbtw;
        line.dr_imp = ms_vastimp ? ms_imp : r.hr_stimp;
        line.dr_afddet = ms_detfak;
    }

    void initvalues() override
    {
        r.hr_mnt = ms_munt;
        r.hr_taal = "N";
        r.hr_dat = today();
        r.hr_stimp = ms_imp;
        r.hr_stbtw = ms_btw;
        r.hr_stkom = ms_kom;
        r.hr_detail = false;
    }

    void createdetail() override
    {
        if (sections.count() == 0) {
            F_rrpx first;
            first.rr_rnr = standardSection;
            first.rr_oms = standardSectionName;
            first.rr_afdpr = first.rr_afddet = true;
            sections.append(first);
        }
    }

    QString controledata() override
    {
        if (isBlank(r.hr_klt))
            return translated("Er dient een klant te worden ingevuld");
        if (isBlank(r.hr_mnt))
            return translated("Er dient een muntcode te worden ingevuld");
        return {};
    }

    bool beforesave() override
    {
        r.hr_omr = PrMuntCoef(r.hr_dat, r.hr_mnt);
        return true;
    }

    /// The return note becomes a credit note and is gone; the form shows the one beside it.
    void makeCreditNote()
    {
        if (!RetKn(r).isEmpty())
            nvreread();
    }
};

} // namespace

void registerReturnNotes()
{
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
