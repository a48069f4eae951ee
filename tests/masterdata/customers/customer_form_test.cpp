#include "lib/appl/appl.h"
#include "lib/appl/code_lists.h"
#include "lib/interaction/forms.h"
#include "lib/numbering/counters.h"
#include "masterdata/parties/firm_chooser.h"
#include "schema/f_kapx.h"
#include "schema/f_kppx.h"
#include "schema/herkomst.h"
#include "schema/klant_containers.h"
#include "schema/klant_factuur_lijnen.h"
#include "schema/klant_herkomst.h"
#include "schema/klant_prijzen_aanvoer.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/produkt.h"
#include "schema/weeg.h"
#include "support/masterdata/masterdata_test.h"

#include "support/ui/grid_driver.h"
#include "ui/data/tmqdataform.h"

namespace quendral {
namespace {

struct CustomerFormTest : MasterdataTest {
    CustomerFormTest() : MasterdataTest(ShippedRows::Demo) {}

    FormDriver show(const QString& code) { return open("klweeg", {code}); }
    static Klpx stored(const QString& code) { return find(Klpx::code, code).value(); }
    static qint64 contactsOf(const QString& code) { return Cursor(F_kppx::klant).range(code).count(); }
};

TEST_F(CustomerFormTest, ANewCustomerGetsItsDefaultsAndItsNameFromTheLookupName)
{
    const FormDriver form = open("klweeg").press(keys::create).type("\npeeters\n");
    form.choose("kl_lnd", "NEDERLAND").press(keys::save);
    const Klpx kl = stored("000009");
    EXPECT_EQ(kl.kl_nam, "PEETERS");
    EXPECT_EQ(kl.kl_eeg, "NL");
    EXPECT_EQ(kl.kl_klstatus + kl.kl_t + kl.kl_facturatietype, "GNW");
    EXPECT_EQ(kl.kl_datc, today());

    form.press(keys::edit).enter("kl_opv", "other").press(keys::save);
    EXPECT_EQ(stored("000009").kl_nam, "PEETERS");
}

TEST_F(CustomerFormTest, TheCountriesOfANewDossierAreNamedInTheUsersLanguage)
{
    appl.taal = "F";
    const FormDriver form = show("000001");
    EXPECT_THAT(form.choices("kl_lnd"), testing::IsSupersetOf({"BELGIQUE", "PAYS-BAS", "FRANCE"}));
    form.press(keys::edit).choose("kl_lnd", "PAYS-BAS").press(keys::save);
    EXPECT_EQ(stored("000001").kl_eeg, "NL");
}

TEST_F(CustomerFormTest, ANameThatTheProgramFilledInIsTypedOverWhenClickedInto)
{
    const FormDriver form = open("klweeg").press(keys::create).type("\nnieuwklant\t");
    ASSERT_EQ(form.text("kl_nam"), "NIEUWKLANT");
    form.click("kl_nam").type("NIEUWE KLANT BV");
    EXPECT_EQ(form.text("kl_nam"), "NIEUWE KLANT BV");

    // What the user typed himself is his to correct: a click puts the cursor in it.
    form.click("kl_opv").type("X");
    EXPECT_NE(form.text("kl_opv"), "X");
}

TEST_F(CustomerFormTest, TheChosenFirmGivesTheCounterAndItsOwnNumber)
{
    appl.tFirma = {{.name = "Noord", .number = 1, .klant_code = "KL1"},
                   {.name = "Zuid", .number = 3, .klant_code = "KL3"}};
    lists::buildForDossier();
    RegisterKey("KL3", 3000);
    onDialog("klweeg_nummering", [](const FormDriver& firms) { firms.choose("lstFirma", "Zuid").click("btOk"); });
    open("klweeg").press(keys::create).type("\n").press(keys::save);
    EXPECT_EQ(stored("003001").kl_firma, 3);
}

TEST_F(CustomerFormTest, InvoicesAndCreditNotesAreNumberedFromTheChosenFirmsOwnCounter)
{
    appl.tFirma = {{.name = "Noord", .number = 1, .factuur_code = "FK1", .kn_code = "KN1"},
                   {.name = "Zuid", .number = 3, .factuur_code = "FK3"}};
    lists::buildForDossier();
    const std::tuple<const char*, const char*, int, QString Firm::*, const char*> cases[] = {
        {"factuur_nummering_facturen", "Noord", 1, &Firm::factuur_code, "FK1"},
        {"factuur_nummering_kn", "Noord", 1, &Firm::kn_code, "KN1"},
        {"factuur_nummering_kn", "Zuid", 3, &Firm::kn_code, ""}, // no counter of its own: the standard one
    };
    for (const auto& [chooser, firm, number, counter, code] : cases) {
        onDialog(chooser, [firm](const FormDriver& firms) { firms.choose("lstFirma", firm).click("btOk"); });
        const Value answer = runForm(FormRef::fromData(chooser));
        EXPECT_EQ(answer.integer(), number) << chooser << ' ' << firm;
        EXPECT_EQ(firmCounter(counter)(answer), code) << chooser << ' ' << firm;
    }
}

TEST_F(CustomerFormTest, WarnsOfTwinsAndRefusesABadEnterpriseNumber)
{
    const FormDriver form = show("000002").press(keys::edit).enter("kl_nam", " tuinaanleg groenhof");
    EXPECT_EQ(form.text("lblMelding"), "Opgelet : zelfde naam : 000003");

    form.enter("kl_nbtw", "0999.100.099");
    EXPECT_EQ(user.notices, QStringList{"Ongeldig ondernemingsnummer"});
    EXPECT_EQ(form.focus(), "kl_nbtw");
    EXPECT_EQ(form.text("kl_nbtw"), "0999.100.099");

    form.enter("kl_nbtw", stored("000001").kl_nbtw).press(keys::save);
    EXPECT_EQ(form.status(), FormStatus::Browse);
    EXPECT_EQ(form.text("lblMelding"), "Opgelet : zelfde btw : BOUWWERKEN VERHELST NV");
}

TEST_F(CustomerFormTest, InitialsInUseRefuseTheCustomerAndItsLines)
{
    const FormDriver form = show("000001").press(keys::edit).enter("kl_init", "bv").press(keys::save);
    form.press(keys::next).press(keys::edit).enter("kl_init", "bv");
    form.click("f_kppx_btDtNew").type("Jan\n").press(keys::save);
    EXPECT_EQ(user.messages, QStringList{"Initialen reeds in gebruik"});
    EXPECT_EQ(contactsOf("000002"), 0);

    form.enter("kl_init", "lm").click("f_kppx_btDtNew").press(keys::save);
    EXPECT_EQ(contactsOf("000002"), 1) << "The empty last line is dropped";
}

TEST_F(CustomerFormTest, ACopyTakesContactsAndAddressesOnlyAndADeleteLeavesTheAddresses)
{
    F_kapx address;
    address.ka_ref = "000001";
    insert(address);
    Klant_prijzen_aanvoer price;
    price.kpa_klant = "000001";
    insert(price);

    const FormDriver form = show("000001");
    ASSERT_TRUE(form.as<tmqdataform>().nvcopy(true));
    EXPECT_EQ(contactsOf("000009"), 2);
    EXPECT_EQ(GridDriver(form, "f_kppx_BrowseList").texts().size(), 2);
    EXPECT_TRUE(exists(F_kapx::adres, "000009"));
    EXPECT_FALSE(exists(Klant_prijzen_aanvoer::code, "000009"));

    form.form().goTo("000001", false);
    form.as<tmqdataform>().nvdelete(true);
    EXPECT_EQ(contactsOf("000001"), 0);
    EXPECT_FALSE(exists(Klant_prijzen_aanvoer::code, "000001"));
    EXPECT_TRUE(exists(F_kapx::adres, "000001"));
}

TEST_F(CustomerFormTest, MakesASupplierUnderTheFirstFreeNumber)
{
    RegisterKey("LEV", 1);
    Lvpx deleted = find(Lvpx::code, "000003").value();
    remove(deleted);
    user.answers = {Answer::Yes};
    show("000004").press(keys::actions).pickFromMenu("Aanmaak leverancier");
    const Lvpx lv = find(Lvpx::code, "000004").value();
    EXPECT_EQ(lv.lv_nam + lv.lv_wpl + lv.lv_t, "TERRASSEMENTS DELVIGNE SRLTOURNAIF");
    EXPECT_EQ(opened("leveran").text("lv_nbtw"), stored("000004").kl_nbtw);
}

TEST_F(CustomerFormTest, PricesAndLinksKeepTheNameOfTheirSite)
{
    Herkomst site = find(Herkomst::code, "000002").value();
    const FormDriver form = show("000007").press(keys::edit);
    form.click("klant_prijzen_aanvoer_btDtNew").press(keys::newLine).type("betonpuin\n2\n4.5\n");
    form.click("klant_herkomst_btDtNew").type("2").press(keys::save);

    const auto prices = Cursor(Klant_prijzen_aanvoer::code).range("000007").all();
    ASSERT_EQ(prices.size(), 1u) << "A line without a product is dropped, wherever it stands";
    EXPECT_EQ(prices[0].kpa_werfnaam, site.hk_werf);
    EXPECT_EQ(prices[0].kpa_prijs1.toString(2), "4.50");
    EXPECT_EQ(find(Klant_herkomst::code, "000007", "000020").value().kh_herkomst_gemeente, site.hk_wpl);

    const auto nameAfterAnEdit = [&] {
        form.press(keys::edit).press(keys::save);
        return Cursor(Klant_prijzen_aanvoer::code).range("000007").firstRecord().value().kpa_werfnaam;
    };
    const QString name = std::exchange(site.hk_werf, "HERDOOPT");
    update(site);
    EXPECT_EQ(nameAfterAnEdit(), name);
    remove(site);
    EXPECT_EQ(nameAfterAnEdit(), name);
}

TEST_F(CustomerFormTest, KeepsLinesToInvoice)
{
    const FormDriver form = show("000007").press(keys::edit).click("klant_factuur_lijnen_btDtNew").type("bigbag\n");
    form.enter("kf_aantal", "2").click("klant_containers_btDtNew").press(keys::save);
    const auto lines = Cursor(Klant_factuur_lijnen::klant).range("000007").all();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].kf_omschrijving, find(Produkt::code, "BIGBAG").value().pro_naam);
    EXPECT_EQ(lines[0].kf_aangemaakt_datum, today());
    EXPECT_FALSE(exists(Klant_containers::klant, "000007"));
}

TEST_F(CustomerFormTest, ListsAndTotalsTheWeighingsThatAreAskedFor)
{
    for (const auto& [number, customer, day, soort] :
         {std::tuple{"A", "000007", 1, 1}, {"B", "000007", 5, 2}, {"C", "000007", 9, 1}, {"D", "000008", 5, 1}}) {
        Weeg wg;
        wg.wg_code = wg.wg_nr = number;
        wg.wg_klt = customer;
        wg.wg_wg1adat = wg.wg_wg2adat = Date(2020, 3, day);
        wg.wg_soort = soort;
        wg.wg_netto = 1000 * day;
        insert(wg);
    }
    const FormDriver form = show("000007");
    const GridDriver list(form, "grdWegingen");
    EXPECT_EQ(list.texts(), QStringList());

    form.enter("sel_periode_tot", "05/03/2020").click("btSelecteren");
    EXPECT_EQ(list.texts(), (QStringList{"C", "B", "A"})) << "An end without a start is ignored";
    EXPECT_EQ(form.text("lblTotaal"), "Totaal : 15.000 kg");
    form.enter("sel_periode_van", "01/03/2020").click("btSelecteren");
    EXPECT_EQ(list.texts(), (QStringList{"B", "A"}));
    form.choose("sel_weeg_soort", "Afvoer").click("btSelecteren");
    EXPECT_EQ(list.texts(), QStringList{"B"});

    form.press(keys::next);
    EXPECT_EQ(list.texts(), QStringList());
    EXPECT_EQ(form.text("lblTotaal"), "Totaal : 0 kg");
}

TEST_F(CustomerFormTest, TheOlderFormHasItsOwnDefaults)
{
    sysvar.klant_facturatie_uitsplitsen = true;
    const FormDriver form = open("klweegold").press(keys::create).type("\n").enter("kl_nam4", "vier");
    form.click("klant_containers_btDtNew").type("abcdefghijklm");
    EXPECT_EQ(form.text("kc_code"), "ABCDEFGHIJ");
    form.enter("kc_code", "").press(keys::save);
    EXPECT_TRUE(stored("000009").kl_wggroep);
    EXPECT_EQ(stored("000009").kl_facturatietype, "");
    EXPECT_EQ(stored("000009").kl_nam4, "VIER");
}

TEST_F(CustomerFormTest, TheSearchListsOneStatusAtATime)
{
    onDialog("serklt", [](const FormDriver& search) {
        EXPECT_EQ(search.form().title(), "Opzoeken klanten");
        const GridDriver list(search);
        EXPECT_EQ(list.texts().size(), 6);
        search.choose("cboStatus", "Prospect klant");
        EXPECT_EQ(list.texts(), QStringList{"VAN ISEGHEM"});
        EXPECT_FALSE(list.grid().columns()[1].search);
        search.choose("cboStatus", "Toonbank klant");
        EXPECT_EQ(list.texts(), QStringList());
        search.choose("cboStatus", "Gewoon + Prospect");
        EXPECT_EQ(list.texts().size(), 7);
        search.type("de").press(Qt::ALT | Qt::Key_S).type("a");
        EXPECT_EQ(list.texts().size(), 8);
        EXPECT_EQ(list.current(), "DE SMEDT") << "The typed text is sought again";
        search.type("\t3\n");
    });
    EXPECT_EQ(show("000001").press(keys::search).text("kl_opv"), "GROENHOF");
}

TEST_F(CustomerFormTest, BrowsingAmongOrdinaryCustomersStillShowsAnyOther)
{
    onDialog("serklt", [](const FormDriver& search) { search.type("gr\n"); });
    const FormDriver form = show("000001").press(keys::search).press(keys::edit);
    form.choose("kl_klstatus", "Prospect klant").press(keys::save);
    EXPECT_EQ(form.text("kl_opv"), "GROENHOF");
    EXPECT_EQ(form.press(keys::next).text("kl_opv"), "LEIEMEERS");
    EXPECT_EQ(form.type("8\n").text("kl_opv"), "DE SMEDT");
    EXPECT_EQ(form.press(keys::edit).status(), FormStatus::Edit);
    EXPECT_EQ(form.text("kl_opv"), "DE SMEDT");
}

} // namespace
} // namespace quendral
