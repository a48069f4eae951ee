// The Word documents of soil projects and of the storage places of merge projects: letters merged with the data of one
// project, filed in its folder.

#include "editions/soil/form_names.h"
#include "editions/soil/merge_records.h"
#include "editions/soil/rules/archive.h"
#include "editions/soil/soil_forms.h"
#include "lib/appl/appl.h"
#include "lib/dates/date_text.h"
#include "lib/text/numbers.h"
#include "masterdata/form_names.h"
#include "office/documents/office_automation.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/bestem.h"
#include "schema/codes/weighing.h"
#include "schema/f_kplvpx.h"
#include "schema/f_kppx.h"
#include "schema/grond.h"
#include "schema/grond_lot.h"
#include "schema/grond_loten.h"
#include "schema/grond_loten_office_log.h"
#include "schema/grond_office_log.h"
#include "schema/grond_samenvoegproject.h"
#include "schema/herkomst.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "schema/samenvoegproject_office_log.h"
#include "schema/transp.h"
#include "schema/weeg.h"
#include "weighing/rules/products/prices.h"

#include <QFileInfo>

namespace quendral {
namespace {

/// Where a soil project logs the letters merged for it.
const MergedDocumentLog<Grond_office_log> soilProjectLetterLog{
    &Grond_office_log::gol_type,      &Grond_office_log::gol_datasource, &Grond_office_log::gol_document,
    &Grond_office_log::gol_opmerking, &Grond_office_log::gol_aanmaak,    &Grond_office_log::gol_user};
/// Where a storage place of a merge project logs the letters merged for it.
const MergedDocumentLog<Samenvoegproject_office_log> mergeProjectLetterLog{
    &Samenvoegproject_office_log::sol_type,     &Samenvoegproject_office_log::sol_datasource,
    &Samenvoegproject_office_log::sol_document, &Samenvoegproject_office_log::sol_opmerking,
    &Samenvoegproject_office_log::sol_aanmaak,  &Samenvoegproject_office_log::sol_user};
/// Where a lot of a soil project logs the letters merged for it.
const MergedDocumentLog<Grond_loten_office_log> projectLotLetterLog{
    &Grond_loten_office_log::gld_type,     &Grond_loten_office_log::gld_datasource,
    &Grond_loten_office_log::gld_document, &Grond_loten_office_log::gld_opmerking,
    &Grond_loten_office_log::gld_aanmaak,  &Grond_loten_office_log::gld_user};

/// What the letters of soil projects and of merge projects share: the parties, products and sites chosen for them,
/// their fields in the merge data, and the totals of their weighings.
class PartyLetters : public tmqofficeautomation {
public:
    explicit PartyLetters(QString caption) : tmqofficeautomation(std::move(caption))
    {
        // Beside the dock, a long caption takes two lines rather than widen the form.
        windowing.captionWidth = 12;
    }

protected:
    // What the user chose on the form. The letters take parties, products and sites from these
    // members and not from the project record, so a changed choice shows in the letter without
    // changing the project.
    QString sel_klant, sel_klant_kontakt, sel_leverancier, sel_leverancier_kontakt;
    QString sel_produkt_aanvoer, sel_produkt_afvoer, sel_herkomst, sel_bestemming, sel_transporteur;
    QString sel_selectie_produkt_aanvoer;
    // The period and the product above it narrow the weighings that are totalled; they do not
    // affect the parties or the prices.
    Date sel_periode_van, sel_periode_tot;

    /// The key of the record on the first page, or of the merge project after the transporter.
    virtual Layout ownerKey() { return Column{}; }
    // Both keys are empty by default, so a derived form overrides just the one it needs:
    // SoilProjectDocuments fills the first position, MergeProjectDocuments the last.
    virtual Layout mergeProjectKey() { return Column{}; }

    // Builds three pages: incoming parties, outgoing parties, and the filters on the weighings.
    // The derived forms for soil projects and merge projects put their own key on the first page
    // through the two virtual methods.
    Layout selection(const QString&) override
    {
        // Generic over the index because customer contacts are F_kppx rows and supplier contacts
        // F_kplvpx rows; both have the `kp_cod` and `kp_nam` that are read here. The code becomes
        // the value and the name the text shown.
        const auto contacts = [](auto index, const QString& party) {
            Choices all;
            for (const auto& kp : Cursor(index).range(party))
                all.emplace_back(Value(kp.kp_cod), kp.kp_nam);
            return all;
        };
        // Each contact list reads the party's member when it is called and names that party in
        // dependsOn, so it belongs to the customer or supplier chosen at that moment. The names
        // given with named() identify the fields and are unique across the three pages.
        return Pages{
            Page{"$_term.aanvoer", ownerKey(), key("$_term.klant", sel_klant, Klpx::lookup).named("sel_klant").always(),
                 choice("Kontakt", sel_klant_kontakt, [this, contacts] { return contacts(F_kppx::klant, sel_klant); })
                     .named("sel_klant_kontakt")
                     .dependsOn([this] { return Value(sel_klant); })
                     .allowEmpty()
                     .always(),
                 key("$_term.produkt", sel_produkt_aanvoer, Praanv::lookup).named("sel_produkt_aanvoer").always(),
                 key("$_term.herkomst", sel_herkomst, Herkomst::lookup).named("sel_herkomst").always(),
                 key("$_term.transporteur", sel_transporteur, Transp::lookup).named("sel_transporteur").always(),
                 mergeProjectKey()},
            Page{"$_term.afvoer",
                 key("$_term.produkt", sel_produkt_afvoer, Prafvoer::lookup).named("sel_produkt_afvoer").always(),
                 key("$_term.bestemming", sel_bestemming, Bestem::lookup).named("sel_bestemming").always(),
                 key("$_term.leverancier", sel_leverancier, Lvpx::lookup).named("sel_leverancier").always(),
                 choice("Kontakt", sel_leverancier_kontakt,
                        [this, contacts] { return contacts(F_kplvpx::lev, sel_leverancier); })
                     .named("sel_leverancier_kontakt")
                     .dependsOn([this] { return Value(sel_leverancier); })
                     .allowEmpty()
                     .always()},
            Page{"$_term.selecties",
                 Across{field("$_term.periode", sel_periode_van).named("sel_periode_van").always(),
                        field("tot", sel_periode_tot).named("sel_periode_tot").always()},
                 key("Aanvoer", sel_selectie_produkt_aanvoer, Praanv::lookup)
                     .named("sel_selectie_produkt_aanvoer")
                     .always()}}
            .named("frameSelectie");
    }

    /// The customer's fields, 5 to 17.
    void customerFields(MergeRecord& r, const Klpx& customer) const
    {
        // The position counts in these comments are those of a soil project's letter, where four
        // fields come first. The merge project's letter starts with five fields and the
        // project-lot's with seven, so there the customer begins at field 6 and field 8.
        r.text("klt_code", 6, customer.kl_cod);
        r.text("klt_naam", 50, customer.kl_nam);
        r.text("klt_naam2", 40, customer.kl_nam2);
        r.text("klt_naam3", 40, customer.kl_nam3);
        r.text("klt_naam4", 40, customer.kl_nam4);
        r.text("klt_straat", 30, customer.kl_str);
        r.text("klt_wpl", 30, joinedTown(customer.kl_pnr, customer.kl_wpl));
        r.text("klt_btw", 20, customer.kl_eeg + '/' + customer.kl_nbtw);
        r.text("klt_tel", 30, customer.kl_tel);
        r.text("klt_gsm", 30, customer.kl_gsm);
        r.text("klt_fax", 30, customer.kl_fax);
        r.text("klt_email", 30, customer.kl_email);
        r.text("klt_keurnr", 30, customer.kl_goedknr);
    }

    /// The contact person and the supplier, fields 20 to 34.
    void supplierFields(MergeRecord& r, const Klpx& customer, const Lvpx& supplier) const
    {
        // The contact comes before the supplier, and it is the customer's contact when no supplier
        // is chosen; the supplier fields are then those of an empty record.
        contactFields(r, customer, supplier);
        r.text("lev_code", 6, supplier.lv_cod);
        r.text("lev_naam", 30, supplier.lv_nam);
        r.text("lev_straat", 30, supplier.lv_str);
        r.text("lev_wpl", 30, joinedTown(supplier.lv_pnr, supplier.lv_wpl));
        r.text("lev_tel", 30, supplier.lv_tel);
        r.text("lev_gsm", 30, supplier.lv_gsm);
        r.text("lev_fax", 30, supplier.lv_fax);
        r.text("lev_email", 30, supplier.lv_email);
    }

    /// The sites and the transporter, fields 41 to 54.
    void siteFields(MergeRecord& r) const
    {
        // A code without a record gives an empty origin, so the four fields are still written and
        // the fields after them keep their places.
        const Herkomst origin = find(Herkomst::code, sel_herkomst).value_or(Herkomst());
        r.text("hk_code", 6, origin.hk_code);
        r.text("hk_werf", 30, origin.hk_werf);
        r.text("hk_straat", 30, origin.hk_straat);
        r.text("hk_wpl", 30, joinedTown(origin.hk_pnr, origin.hk_wpl));
        destinationFields(r);
    }

    /// The destination and the transporter, fields 45 to 54.
    void destinationFields(MergeRecord& r) const
    {
        // Split off from the origin because the letter of a project-lot has a destination and a
        // transporter but no origin fields.
        const Bestem destination = find(Bestem::code, sel_bestemming).value_or(Bestem());
        const Transp transporter = find(Transp::code, sel_transporteur).value_or(Transp());
        r.text("bs_code", 6, destination.bs_code);
        r.text("bs_werf", 30, destination.bs_werf);
        r.text("bs_straat", 30, destination.bs_straat);
        r.text("bs_wpl", 30, joinedTown(destination.bs_pnr, destination.bs_wpl));
        r.text("tr_naam", 30, transporter.tr_naam);
        r.text("tr_straat", 30, transporter.tr_straat);
        r.text("tr_wpl", 30, joinedTown(transporter.tr_pnr, transporter.tr_wpl));
        r.text("tr_tel", 30, transporter.tr_tel);
        r.text("tr_fax", 30, transporter.tr_fax);
        r.text("tr_btwnr", 20, transporter.tr_rek);
    }

    /// The totals of the weighings, fields 55 to 64: within the period when both its dates are given, of the product of
    /// the filter when there is one.
    void weighingFields(MergeRecord& r, Cursor<Weeg> owned, const QString& soilProject) const
    {
        // One date alone does not filter: the period counts only when both ends are given. Both
        // ends are included, so from 1 to 31 January takes the weighings of the 1st and of the
        // 31st.
        const bool period = !sel_periode_van.isEmpty() && !sel_periode_tot.isEmpty();
        std::vector<Weeg> weighings;
        for (const Weeg& wg : owned) {
            // The date tested is that of the first weighing, `wg_wg1adat`.
            if (period && (wg.wg_wg1adat < sel_periode_van || wg.wg_wg1adat > sel_periode_tot))
                continue;
            // The product filter works before the split into incoming and outgoing, so it narrows
            // both totals.
            if (!isBlank(sel_selectie_produkt_aanvoer) && wg.wg_prod != sel_selectie_produkt_aanvoer)
                continue;
            weighings.push_back(wg);
        }
        // Both totals come from the same filtered list, split by kind, so they cover the same
        // period.
        const KindTotals in = totalsOf(weighings, Soort::Aanvoer);
        const KindTotals out = totalsOf(weighings, Soort::Afvoer);
        // The prices are looked up for the product, customer and site chosen on the form, not
        // derived from the weighings found. They therefore do not depend on the period, and are
        // asked for even when no weighing matches. Incoming goods are priced with the origin as
        // site, outgoing goods with the destination.
        const auto price = [&](int soort, const QString& product, const QString& site) {
            return prodPrijs({.soort = soort,
                              .product = product,
                              .customer = sel_klant,
                              .site = site,
                              .soilProject = soilProject})
                .goods.amount.toString(2);
        };
        r.date("av_1stdat", in.first);
        r.date("av_lstdat", in.last);
        r.text("av_gewicht", 12, weightText(in.kg));
        r.text("av_prijs", 10, price(Soort::Aanvoer, sel_produkt_aanvoer, sel_herkomst));
        r.date("af_1stdat", out.first);
        r.date("af_lstdat", out.last);
        r.text("af_gewicht", 12, weightText(out.kg));
        r.text("af_prijs", 10, price(Soort::Afvoer, sel_produkt_afvoer, sel_bestemming));
        // Blank dates show that no period was applied, also when the user filled in just one of
        // the two.
        r.date("wg_datvan", period ? sel_periode_van : Date());
        r.date("wg_dattot", period ? sel_periode_tot : Date());
    }

    QString supplierName() const
    {
        // Goes into the log rows as their info; without a supplier, or with a code that has no
        // record, it is empty.
        return isBlank(sel_leverancier) ? QString() : find(Lvpx::code, sel_leverancier).value_or(Lvpx()).lv_nam;
    }

    /// The contact person: the supplier's when a supplier is chosen, else the customer's.
    void contactFields(MergeRecord& r, const Klpx& customer, const Lvpx& supplier) const
    {
        // This one choice decides both which contact table is searched and whose telephone and fax
        // numbers stand in for missing ones.
        const bool ofSupplier = !isBlank(sel_leverancier);
        const QString phone = ofSupplier ? supplier.lv_tel : customer.kl_tel;
        const QString fax = ofSupplier ? supplier.lv_fax : customer.kl_fax;
        std::vector<F_kppx> found;
        if (ofSupplier) {
            for (const F_kplvpx& kp : Cursor(F_kplvpx::lev).range(sel_leverancier)) {
                // The index range gives the supplier's contacts in full, so the chosen one is
                // picked out by its code.
                if (kp.kp_cod == sel_leverancier_kontakt) {
                    F_kppx same;
                    // Copied into a customer contact, so that the code below handles one record
                    // type whichever party it came from.
                    same.copyFrom(kp);
                    found.push_back(same);
                }
            }
        } else {
            for (const F_kppx& kp : Cursor(F_kppx::klant).range(sel_klant)) {
                if (kp.kp_cod == sel_klant_kontakt)
                    found.push_back(kp);
            }
        }
        // Only a single match counts. With no match, or with two contacts under the same code, the
        // name, address, mobile and e-mail fields stay empty instead of showing an arbitrary
        // person.
        const F_kppx kp = found.size() == 1 ? found.front() : F_kppx();
        r.text("ktp_naam", 30, kp.kp_nam);
        r.text("ktp_straat", 30, kp.kp_str);
        r.text("ktp_wpl", 30, joinedTown(kp.kp_pnr, kp.kp_gem));
        // A contact without a telephone number of his own gets that of the party, and the fax
        // below works the same way. With no contact at all, the letter thus still carries the
        // party's two numbers. Mobile and e-mail have no such fallback.
        r.text("ktp_tel", 30, isBlank(kp.kp_tel) ? phone : kp.kp_tel);
        r.text("ktp_gsm", 30, kp.kp_gsm);
        r.text("ktp_fax", 30, isBlank(kp.kp_fax) ? fax : kp.kp_fax);
        r.text("ktp_email", 30, kp.kp_email);
    }
};

/// "Documenten grondprojecten": the letters of one soil project, with its parties, products and weighings.
class SoilProjectDocuments final : public PartyLetters {
public:
    // ProjectLotDocuments has the same automation code; the two differ in their data source,
    // "Grond" here and "Grond Lot" there.
    SoilProjectDocuments() : PartyLetters("Documenten grondprojecten") { automation_code = "grondrecyclage"; }

private:
    QString sel_grond;

    // Sets the data source and takes the soil project from the first parameter, then fills in its
    // defaults, so the form opens with the parties of that project.
    void initvar_user() override
    {
        tDatasources = {{"Grond project", "Grond"}};
        sel_grond = parameter(1).text();
        set_grond(sel_grond);
    }

    // Choosing another soil project loads its defaults again and so overwrites the customer,
    // products, sites and transporter picked by hand.
    Layout ownerKey() override
    {
        return key("$_term.grond", sel_grond, Grond::lookup).named("sel_grond").always().changed([this] {
            set_grond(sel_grond);
        });
    }

    /// The defaults of the soil project.
    void set_grond(const QString& code)
    {
        // An unknown code gives an empty project and thereby blanks the six defaults. The
        // supplier, the contacts, the period and the product filter are not part of the project
        // and stay as they are.
        const Grond project = find(Grond::code, code).value_or(Grond());
        sel_klant = project.gr_klt;
        sel_produkt_aanvoer = project.gr_praanv;
        sel_produkt_afvoer = project.gr_prafv;
        sel_herkomst = project.gr_herkomst;
        sel_bestemming = project.gr_bestem;
        sel_transporteur = project.gr_transp;
        // The members were set behind the form's back, so the fields must be redrawn to show them.
        refreshform();
    }

    // Answers only the key declared in initvar_user; another data source gets no records.
    MergeRecords select_data(const QString& datasource) override
    {
        return datasource == "Grond" ? select_data_grond() : MergeRecords{};
    }

    // Builds the one record of the letter. The order of the calls is the order of the fields, so a
    // field added in the middle moves those after it. The records are looked up again on each
    // call, so the letter has their current contents.
    MergeRecords select_data_grond() const
    {
        const Grond project = find(Grond::code, sel_grond).value_or(Grond());
        // Looked up by the code on the form, which may differ from the project's own customer.
        const Klpx customer = find(Klpx::code, sel_klant).value_or(Klpx());
        const Lvpx supplier = find(Lvpx::code, sel_leverancier).value_or(Lvpx());
        const Praanv incoming = find(Praanv::code, sel_produkt_aanvoer).value_or(Praanv());
        const Prafvoer outgoing = find(Prafvoer::code, sel_produkt_afvoer).value_or(Prafvoer());

        MergeRecord r;
        r.date("Datum", today());
        r.text("Gebruiker", 3, appl.user);
        r.text("grd_code", 8, project.gr_code);
        r.text("grd_oms", 30, project.gr_oms);
        customerFields(r, customer);
        // The reference and contact name belong to the project, not to the customer record, and
        // stay those of the project when another customer is chosen.
        r.text("klt_ref", 30, project.gr_klant_ref);
        r.text("klt_contact", 30, project.gr_klant_contact);
        supplierFields(r, customer, supplier);
        r.text("pra_code", 20, incoming.av_code);
        r.text("pra_oms", 50, incoming.av_oms);
        r.text("pra_info", 250, incoming.av_info);
        r.text("prf_code", 10, outgoing.av_code);
        r.text("prf_oms", 50, outgoing.av_oms);
        r.text("prf_info", 250, outgoing.av_info);
        siteFields(r);
        // The soil project is passed twice: to select its weighings, and to let the price lookup
        // take the project into account.
        weighingFields(r, Cursor(Weeg::grond).range(sel_grond), sel_grond);
        return r.done();
    }

    // Asking for the name already creates the project's folder, "project_" and the code, when it
    // is missing.
    QString select_merge_name(const QString&, const OfficeDocument& document) override
    {
        return mergedDocumentPath(soilProjectFolder(get_automation_archief_path(), sel_grond), document);
    }

    // Fills in the columns particular to soil projects: owner, customer and supplier name. The
    // general ones, such as document, remark and user, are reached through the member pointers of
    // soilProjectLetterLog, which lets logMergedDocument serve the three log tables.
    void document_log(const QString& datasource, const QString& file, DocumentMode mode, const QString& remark) override
    {
        Grond_office_log row;
        row.gol_grond = sel_grond;
        row.gol_klt = sel_klant;
        row.gol_info = supplierName();
        logMergedDocument(row, soilProjectLetterLog, datasource, file, mode, remark);
    }
};

/// "Documenten samenvoegprojecten": the letters of a storage place of a merge project, with the weighings of the whole
/// merge project.
class MergeProjectDocuments final : public PartyLetters {
public:
    MergeProjectDocuments() : PartyLetters("Documenten samenvoegprojecten") { automation_code = "samenvoegproject"; }

private:
    QString sel_samenvoegproject, sel_stockageplaats;

    // Sets no default parties: unlike the soil project's form, this one takes only the merge
    // project and the storage place from its parameters.
    void initvar_user() override
    {
        tDatasources = {{"Samenvoegprojectproject", "Spj"}};
        sel_samenvoegproject = parameter(1).text();
        // Parameters count from 1; the second is the archive's place, so the storage place is the
        // third. It determines the folder and the log row, but not which weighings are totalled.
        sel_stockageplaats = parameter(3).text();
    }

    Layout mergeProjectKey() override
    {
        return key("Samenvoegpj", sel_samenvoegproject, Grond_samenvoegproject::lookup)
            .named("sel_samenvoegproject")
            .always();
    }

    MergeRecords select_data(const QString& datasource) override
    {
        // "Spj" is the key set in initvar_user; any other data source gives no records.
        if (datasource != "Spj")
            return {};
        const auto project =
            find(Grond_samenvoegproject::code, sel_samenvoegproject).value_or(Grond_samenvoegproject());
        const Klpx customer = find(Klpx::code, sel_klant).value_or(Klpx());
        const Lvpx supplier = find(Lvpx::code, sel_leverancier).value_or(Lvpx());
        MergeRecord r;
        r.date("Datum", today());
        r.text("Gebruiker", 3, appl.user);
        r.text("spj_code", 10, project.gs_code);
        r.text("spj_omschrijving", 30, project.gs_omschrijving);
        r.text("spj_stockageplaats", 10, project.gs_stockageplaats);
        customerFields(r, customer);
        // A merge project's letter has no customer reference or contact name. The two fields are
        // still written, empty, so that they exist here as they do in a soil project's letter.
        r.text("klt_ref", 30, {});
        r.text("klt_contact", 30, {});
        supplierFields(r, customer, supplier);
        const Praanv incoming = find(Praanv::code, sel_produkt_aanvoer).value_or(Praanv());
        const Prafvoer outgoing = find(Prafvoer::code, sel_produkt_afvoer).value_or(Prafvoer());
        // Only code and description are given for each product; the info texts of the soil
        // project's letter are not among these fields.
        r.text("pra_code", 20, incoming.av_code);
        r.text("pra_oms", 50, incoming.av_oms);
        r.text("prf_code", 10, outgoing.av_code);
        r.text("prf_oms", 50, outgoing.av_oms);
        siteFields(r);
        // The index goes on to the storage place, as the key of two parts in deliveredTo shows.
        // Giving only the merge project therefore takes in the weighings of its storage places
        // together. No soil project is passed, so the prices are asked for without one.
        weighingFields(r, Cursor(Weeg::samenvoeg).range(sel_samenvoegproject), {});
        return r.done();
    }

    // With a storage place the letter goes into a folder of that place inside the merge project's
    // folder; without one it goes into the merge project's folder itself.
    QString select_merge_name(const QString&, const OfficeDocument& document) override
    {
        return mergedDocumentPath(
            mergeProjectFolder(get_automation_archief_path(), sel_samenvoegproject, sel_stockageplaats), document);
    }

    // The row carries the storage place as well as the merge project, so that the letters of one
    // place can be told from those of another.
    void document_log(const QString& datasource, const QString& file, DocumentMode mode, const QString& remark) override
    {
        Samenvoegproject_office_log row;
        row.sol_samenvoegproject = sel_samenvoegproject;
        row.sol_stockageplaats = sel_stockageplaats;
        row.sol_klt = sel_klant;
        row.sol_info = supplierName();
        logMergedDocument(row, mergeProjectLetterLog, datasource, file, mode, remark);
    }
};

/// "Documenten grondprojecten" of a lot as one soil project uses it (a project-lot): the soil project's customer and
/// sites, and the outgoing weighings of that project and lot.
class ProjectLotDocuments final : public PartyLetters {
public:
    ProjectLotDocuments() : PartyLetters("Documenten grondprojecten") { automation_code = "grondrecyclage"; }

private:
    // The first parameter joins project and lot without a separator, so the project's code must
    // fill exactly this many positions.
    static constexpr int soilProjectWidth = 8;
    QString sel_grond_lot, sel_grond, sel_lot, sel_lotcode;

    void initvar_user() override
    {
        tDatasources = {{"Grond Lot", "Grond Lot"}};
        // "00000001LOT1" is cut after eight characters into project "00000001" and lot "LOT1". A
        // shorter project code has to arrive padded to eight, or the start of the lot would be
        // counted as part of the project.
        sel_grond_lot = parameter(1).text().trimmed();
        sel_grond = sel_grond_lot.left(soilProjectWidth);
        sel_lot = sel_grond_lot.mid(soilProjectWidth).trimmed();
        // The link's own code, such as "LOT1.01", which finds the row in Grond_loten that joins
        // this lot to this project.
        sel_lotcode = parameter(3).text();
        set_grond_lot();
    }

    // Replaces the three shared pages with two. Lot and project are shown only, as they come from
    // the parameters and determine the folder and the log. Supplier, origin and outgoing product
    // are not offered.
    Layout selection(const QString&) override
    {
        return Pages{
            Page{"$_term.gegevens", shown("Lot", [this] { return Value(sel_lot); }).named("sel_lot"),
                 shown("Grond", [this] { return Value(sel_grond); }).named("sel_grond"),
                 key("$_term.klant", sel_klant, Klpx::lookup).named("sel_klant").always(),
                 choice("Kontakt", sel_klant_kontakt,
                        [this] {
                            // Reads the customer at the time of the call, so the list follows a
                            // change of customer.
                            Choices all;
                            for (const F_kppx& kp : Cursor(F_kppx::klant).range(sel_klant))
                                all.emplace_back(Value(kp.kp_cod), kp.kp_nam);
                            return all;
                        })
                     .named("sel_klant_kontakt")
                     .dependsOn([this] { return Value(sel_klant); })
                     .allowEmpty()
                     .always(),
                 key("$_term.produkt", sel_produkt_aanvoer, Praanv::lookup).named("sel_produkt_aanvoer").always(),
                 key("$_term.bestemming", sel_bestemming, Bestem::lookup).named("sel_bestemming").always(),
                 key("$_term.transporteur", sel_transporteur, Transp::lookup).named("sel_transporteur").always()},
            Page{"$_term.selecties", Across{field("$_term.periode", sel_periode_van).named("sel_periode_van").always(),
                                            field("tot", sel_periode_tot).named("sel_periode_tot").always()}}}
            .named("frameSelectie");
    }

    /// The defaults of the soil project.
    void set_grond_lot()
    {
        // Without a record for the project these four defaults become blank. Origin and outgoing
        // product are left out, as this form has no fields for them.
        const Grond project = find(Grond::code, sel_grond).value_or(Grond());
        sel_klant = project.gr_klt;
        sel_produkt_aanvoer = project.gr_praanv;
        sel_bestemming = project.gr_bestem;
        sel_transporteur = project.gr_transp;
        refreshform();
    }

    // Builds the letter's record from the project, the lot and the link between them. It also
    // changes the form's customer, which is why this version of the data step cannot be const like
    // select_data_grond.
    MergeRecords select_data(const QString& datasource) override
    {
        if (datasource != "Grond Lot")
            return {};
        // A project that is not found leaves the typed customer standing. Because the member
        // itself is overwritten, the contact lookup below and a log row written afterwards use the
        // project's customer too.
        const auto project = find(Grond::code, sel_grond);
        // The letter goes to the soil project's customer, whoever was typed.
        if (project)
            sel_klant = project->gr_klt;
        const Grond soil = project.value_or(Grond());
        const Klpx customer = find(Klpx::code, sel_klant).value_or(Klpx());
        const Grond_lot lot = find(Grond_lot::code, sel_lot).value_or(Grond_lot());
        // The sequence number that a lot gets within its links is part of this code, so it comes
        // from the link and not from the lot.
        const Grond_loten link = find(Grond_loten::lotcode, sel_lotcode).value_or(Grond_loten());

        MergeRecord r;
        r.date("Datum", today());
        r.text("Gebruiker", 3, appl.user);
        r.text("lot_lot", 10, lot.gl_code);
        r.text("lot_oms", 30, lot.gl_omschrijving);
        r.text("lot_code", 20, link.glt_code);
        r.text("grd_code", 8, soil.gr_code);
        r.text("grd_oms", 30, soil.gr_oms);
        customerFields(r, customer);
        r.text("klt_ref", 30, soil.gr_klant_ref);
        r.text("klt_contact", 30, soil.gr_klant_contact);
        // The form offers no supplier, so `sel_leverancier` stays blank and the contact is looked
        // up among the customer's; the empty supplier only fills the parameter.
        contactFields(r, customer, Lvpx());
        destinationFields(r);

        // Same rule as in weighingFields: both dates or no period, and both ends included.
        const bool period = !sel_periode_van.isEmpty() && !sel_periode_tot.isEmpty();
        std::vector<Weeg> weighings;
        // One lot can be linked to several soil projects, so the weighings found by lot are
        // narrowed to this project; otherwise the weight would include deliveries to the others.
        for (const Weeg& wg : Cursor(Weeg::grondlot).range(sel_lot)) {
            if (wg.wg_grond == sel_grond &&
                (!period || (wg.wg_wg1adat >= sel_periode_van && wg.wg_wg1adat <= sel_periode_tot)))
                weighings.push_back(wg);
        }
        // Only outgoing weighings are totalled; incoming ones of the same lot and project may be
        // in the list but do not count.
        const KindTotals out = totalsOf(weighings, Soort::Afvoer);
        r.date("af_1stdat", out.first);
        r.date("af_lstdat", out.last);
        r.text("af_gewicht", 12, weightText(out.kg));
        r.date("wg_datvan", period ? sel_periode_van : Date());
        r.date("wg_dattot", period ? sel_periode_tot : Date());
        return r.done();
    }

    // The folder has two levels, so the same lot used by two projects keeps its letters apart:
    // "grond_00000001/lot_LOT1" next to "grond_00000002/lot_LOT1".
    QString select_merge_name(const QString&, const OfficeDocument& document) override
    {
        return mergedDocumentPath(projectLotFolder(get_automation_archief_path(), sel_grond, sel_lot), document);
    }

    // Logs under the joined code as it came in, trimmed, with the project separately so that rows
    // can also be found by project alone. There is no supplier name, since this letter has none.
    void document_log(const QString& datasource, const QString& file, DocumentMode mode, const QString& remark) override
    {
        Grond_loten_office_log row;
        row.gld_grond_lot = sel_grond_lot;
        row.gld_grond = sel_grond;
        row.gld_klt = sel_klant;
        logMergedDocument(row, projectLotLetterLog, datasource, file, mode, remark);
    }
};

} // namespace

void registerSoilDocuments()
{
    // The list stands in the order in which parameter() numbers it from 1: the owner's code, the
    // archive's place and, for the two forms below, the lot's link code or the storage place.
    registerForm<SoilProjectDocuments>(forms::grondrecyclage_documenten, {"00000001", "@DocumentArchief"});
    registerForm<ProjectLotDocuments>(forms::grondrecyclage_weeg_grond_lot_documenten,
                                      {"00000001LOT1", "@DocumentArchief", "LOT1.01"});
    // A project-lot's letters go by the name of the lot's, with their translations, rights and stored properties.
    shareName(forms::grondrecyclage_weeg_grond_lot_documenten, forms::grondrecyclage_lot_documenten);
    registerForm<MergeProjectDocuments>(forms::grondrecyclage_samenvoegproject_documenten,
                                        {"MP1", "@DocumentArchief", "000020"});
}

} // namespace quendral
