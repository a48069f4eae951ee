/*
 * Provides the data form, the search and the printout of the ledger accounts, all on Rkpx, and a
 * small code table of banks. The data form fills in and checks its bound record, and leaves to
 * ledger.h both the proposal of a fiscal class and the question whether an account may be deleted.
 * Its out-of-use mark, rk_rvl2, is what the search filters on. registerAccounts ties the forms to
 * their names and has to run before they can be opened by name.
 */
#include "lib/appl/code_lists.h"
#include "masterdata/accounts/ledger.h"
#include "masterdata/codes/code_table.h"
#include "masterdata/form_names.h"
#include "masterdata/parties/parties.h"
#include "masterdata/parties/party_fields.h"
#include "printing/print_forms.h"
#include "schema/bic.h"
#include "schema/btwvk.h"
#include "schema/codes/accounting.h"
#include "schema/rkpx.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

/// The chart of ledger accounts (rekeningnummers).
class tmqReknrs final : public tmqdataform {
public:
    // The print form named here is the one that registerAccounts binds to tmqprtimp, so both
    // places must keep the same name.
    tmqReknrs()
        : tmqdataform("Rekeningnummers", Rkpx::lookup,
                      {.printing = {.afdform = forms::prtreknr}, .direct_search = {.enable = true}})
    {
    }

private:
    Rkpx& r = bind<Rkpx>();
    // Serves both as the choices on the page and as the list of valid codes in controledata; a
    // class added here is accepted in both.
    const CodeList Tfiscale_balans{{"Actief", FiscalClass::Asset},
                                   {"Passief", FiscalClass::Liability},
                                   {"Kost", FiscalClass::Cost},
                                   {"Opbrengst", FiscalClass::Income}};

    Layout layout() override
    {
        const Page general{
            "Algemeen",
            field(r.rk_oms),
            field(r.rk_omf),
            choice(r.rk_fis, Tfiscale_balans),
            key("Btw code", r.rk_btw_verkoop, Btwvk::lookup).unit("(Bij boeken verkoopfacturen)"),
            choice(r.rk_btwinfo, lists::tBtwInf).unit("(Bij boeken aankoopfacturen)"),
            check("Gecentraliseerde afdruk gewenst?", r.rk_rvl1),
            check("Buiten gebruik gesteld?", r.rk_rvl2),
            check("Werken met aantallen?", r.rk_rvl3),
            check("Overnemen naar Excel?", r.rk_rvn1),
        };
        const Page fees{"Belcotax", choice(r.rk_rvc1, lists::aard).allowEmpty(),
                        field("Omschrijving voordelen alle aard", r.rk_rvc8)};
        // Both keys refer to other accounts in the same table as the form's own.
        const Page depreciation{"Afschijvingen", key("Afschrijvingsrekening (xxxxx9)", r.rk_rvc2, Rkpx::lookup),
                                key("Kostenrekening (6xxxxx)", r.rk_rvc3, Rkpx::lookup)};
        return Column{masterKey(r.rk_cod), Pages{general, fees, depreciation}};
    }

    void initvalues() override
    {
        r.rk_kop = r.rk_cen = "N";
        // The proposal depends on the account number, so that must be filled in first: 700000
        // gives Income, and an empty number gives Asset. The user can still choose another class.
        r.rk_fis = fiscalClassOf(r.rk_cod);
    }

    QString controledata() override
    {
        // A code without a text in the list is unknown. An empty result means that the record is
        // accepted; any other text is the message of refusal.
        const bool isKnown = !textOf(Tfiscale_balans, r.rk_fis).isEmpty();
        return isKnown ? QString() : translated("Code fiskale balans foutief ingebracht");
    }

    QString controledelete() override
    {
        // As in controledata, an empty text lets the action go on. The check reads the VAT codes,
        // the financial journals and many years of journal lines, so it belongs to deletion and
        // not to each save.
        return isAccountInUse(r.rk_cod)
                   ? translated("Dit rekeningnummer wordt nog gebruikt en \nkan niet geschrapt worden!")
                   : QString();
    }
};

/// The search of the accounts (imputatienummers), at first without those that are out of use.
class tmqzoekimp final : public tmqbrowsesearch {
public:
    tmqzoekimp()
        : tmqbrowsesearch({.caption = "Opzoeken imputatienummers",
                           .index = Rkpx::code,
                           .regfrm = "SRIMP",
                           .columns = {column("Naam", &Rkpx::rk_oms).order(Rkpx::oms),
                                       column("Nummer", &Rkpx::rk_cod).order(Rkpx::code)}})
    {
    }

private:
    enum class Listed { InUse, OutOfUse, All };

    Layout aboveGrid() override
    {
        const Choices tStatImp{
            {Listed::InUse, "Courante"}, {Listed::OutOfUse, "Buiten gebruik"}, {Listed::All, "Alle"}};
        // The choice writes to m_listed, and the search has to start again for restrict to apply
        // the new value.
        return statusChoice(*this, m_listed, tStatImp).changed([this] { restartSearch(); });
    }

    void restrict(Cursor<Row>& rows) override
    {
        // The comparison gives the wanted value of the mark: false for InUse, true for OutOfUse.
        // All adds no condition, so both kinds appear.
        if (m_listed != Listed::All)
            rows.where(col(&Rkpx::rk_rvl2) == (m_listed == Listed::OutOfUse));
    }

    Listed m_listed = Listed::InUse;
};

/// Prints the chart of accounts.
class tmqprtimp final : public tmqmultiprint {
public:
    tmqprtimp() : tmqmultiprint("Afdrukken") { lists = {{"Rekeningplan", "REKPLAN"}}; }

private:
    ReportData rows() override
    {
        constexpr int classDigits = 2;
        // Codes of one or two characters are headings of the chart and are left out: "61" is
        // dropped and "610" is kept. Trimming comes first, so that padding does not count as
        // digits.
        const auto isAccount = [](const Rkpx& rk) { return rk.rk_cod.trimmed().size() > classDigits; };
        return gather(Query(Cursor(Rkpx::code).where(isAccount)), "Crreknrs");
    }
};

} // namespace

void registerAccounts()
{
    registerForm<tmqReknrs>(forms::impu);
    registerForm<tmqzoekimp>(forms::serimp);
    registerForm<tmqprtimp>(forms::prtreknr);

    // Needs no class of its own: the form is built from the lookup and these two fields.
    registerCodeTables({{"Banken", Bic::lookup, {&Bic::bi_code, &Bic::bi_bank}}});
}

} // namespace quendral
