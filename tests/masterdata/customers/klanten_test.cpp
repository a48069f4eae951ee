#include "lib/appl/appl.h"
#include "lib/customers/vat_service.h"
#include "lib/numbering/counters.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "platform/base/files.h"
#include "platform/db/lock.h"
#include "platform/io/formats/xls_reader.h"
#include "printing/print_forms.h"
#include "schema/agpx.h"
#include "schema/bezoeken.h"
#include "schema/f_hfpx.h"
#include "schema/f_kapx.h"
#include "schema/f_kppx.h"
#include "schema/f_oprpx.h"
#include "schema/hipx.h"
#include "schema/klant_bestanden.h"
#include "schema/klpx.h"
#include "schema/ldpx.h"
#include "support/db/rows.h"
#include "support/io/http_server.h"
#include "support/masterdata/masterdata_test.h"
#include "support/printing/scripted_printing.h"
#include "support/report/printed.h"
#include "support/ui/grid_driver.h"

#include "masterdata/customers/tmqklanten.h"
#include "ui/data/tmqdataform.h"
#include "ui/style/tone.h"
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTableView>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace quendral {
namespace {

using namespace std::chrono_literals;

struct KlantenTest : MasterdataTest {
    KlantenTest() : MasterdataTest(ShippedRows::Demo)
    {
        appl.fact = true;
        appl.user = "AB";
        ms_lbj = "2026";
        sysvar.interesses = sysvar.bezoekopv = sysvar.optie_vatservice = sysvar.optie_vatservice_log = true;
        appl.tIntresses[1] = "Containers";
        appl.tIntresses[2] = "Betonpuin";
        appl.tIntresses[3] = "Asfalt";
        setVatService(
            [this] { return std::make_unique<HttpVatService>(server.address("/{land}/{nummer}"), 300ms, 0ms); });
    }
    ~KlantenTest() override { setVatService({}); }

    FormDriver show(const QString& code) { return open("klanten", {code}); }
    static Klpx stored(const QString& code) { return find(Klpx::code, code).value(); }
    template <class T, class Index>
    static std::vector<T> linesOf(Index index, const QString& code)
    {
        return Cursor(index).range(code).all();
    }

    HttpServer server;
    ScriptedPrinting desk;
    QTemporaryDir folder;
};

using testing::HasSubstr;
using testing::Not;

/// The customer form of an installation that shows the history and the files.
struct CustomerFormWithHistory : tmqklanten {
    CustomerFormWithHistory() { show_tab_historiek = show_tab_bestanden = true; }
};

TEST_F(KlantenTest, ANewCustomerIsStoredWithAllItsBlocksAndCheckedOnline)
{
    const qint64 next = lastNumber("KLT") + 1;
    const FormDriver form = open("klanten").press(keys::create);
    EXPECT_EQ(form.title(), "Beheer klanten");
    EXPECT_EQ(form.text("Tmqkeyinput1"), QString::number(next).rightJustified(6, '0'));
    const QString code = form.text("Tmqkeyinput1");
    form.type("\n");
    EXPECT_EQ(form.status(), FormStatus::Edit);
    form.enter("kl_opv", "peeters bouw").enter("kl_str", "kerkstraat 12").enter("kl_pnr", "8500");
    form.enter("kl_email", "info@peeters.example").enter("kl_tel", "056 11 22 33");
    EXPECT_EQ(form.text("kl_nam"), "PEETERS BOUW");
    form.enter("Btwnr", "0999.300.137");
    EXPECT_EQ(user.notices, QStringList{"Ongeldig ondernemingsnummer"});
    EXPECT_EQ(form.focus(), "Btwnr");
    form.enter("Btwnr", "0999300136");

    for (const char* site : {"Werf Noord", "Werf Zuid"})
        form.click("f_kapx_btDtNew").type(QString(site) + '\n');
    form.click("f_kppx_btDtNew").type("Jan Peeters\n").enter("kp_gsm", "0475/12.34.56");
    onDialog("tmqintresses", [](const FormDriver& picker) { picker.press(Qt::Key_Home).type(" \n"); });
    form.click("btnKontaktInteresses");
    form.click("bezoeken_2_btDtNew").enter("bz_van", "9.5");
    form.click("f_oprpx_btDtNew").enter("op_art", "zand").enter("op_prijs", "12.5");
    form.press(keys::save);

    ASSERT_EQ(form.status(), FormStatus::Browse);
    const Klpx kl = stored(code);
    EXPECT_EQ(kl.kl_nam + '|' + kl.kl_eeg + '|' + kl.kl_klstatus + '|' + kl.kl_userw, "PEETERS BOUW|BE|G|AB");
    EXPECT_EQ(linesOf<F_kapx>(F_kapx::adres, code).size(), 2u);
    const auto contacts = linesOf<F_kppx>(F_kppx::klant, code);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].kp_interesse.left(3), "001"); // the first by name
    EXPECT_EQ(contacts[0].kp_userw, "AB");
    const auto visits = linesOf<Bezoeken>(Bezoeken::code, code);
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_EQ(visits[0].bz_van, "09:05");
    EXPECT_EQ(kl.kl_bezocht, today());
    EXPECT_EQ(linesOf<F_oprpx>(F_oprpx::code, code).size(), 1u);

    server.body = R"({"isValid": true, "name": "Peeters Bouw BV", "address": "Kerkstraat 12\n8500 Kortrijk"})";
    form.press(keys::edit).click("btnVatService");
    EXPECT_EQ(user.messages.value(0), "BE0999300136 is geldig : \n\nPeeters Bouw BV\nKerkstraat 12\n8500 Kortrijk");
    form.press(keys::save);
    EXPECT_EQ(stored(code).kl_rvn2, 2);
    EXPECT_EQ(form.control("lblKlantNummer").widget()->palette().color(QPalette::WindowText), colourOf(Tone::Good));

    form.press(keys::print);
    const FormDriver print = opened("prtklt2");
    EXPECT_EQ(print.text("klant"), code);
    print.click("sel_klantfiche_leveringsadressen").click("sel_klantfiche_kontactpersonen").click("btOk");
    EXPECT_THAT(printedText(desk.last()),
                testing::AllOf(HasSubstr("PEETERS BOUW"), HasSubstr("Werf Zuid"), HasSubstr("Jan Peeters"),
                               HasSubstr("info@peeters.example"), Not(HasSubstr("mailto:"))));
    form.press(keys::print);
    opened("prtklt2").click("btOk");
    EXPECT_THAT(printedText(desk.last()), testing::AllOf(HasSubstr("KERKSTRAAT 12"), HasSubstr("info@peeters.example"),
                                                         Not(HasSubstr("mailto:"))))
        << "the fiche without its lines";

    onDialog("tmqexpemail", [this](const FormDriver& export_) {
        export_.enter("path", folder.path()).click("btOk").press(Qt::Key_Escape);
    });
    form.press(keys::actions).pickFromMenu("Export emailadressen");
    EXPECT_THAT(readFile(folder.filePath("email.txt")).toStdString(),
                HasSubstr("Peeters Bouw;info@peeters.example;056 11 22 33\r\n"));

    QString found;
    onDialog("tmqsearchtel", [&found](const FormDriver& search) {
        search.enter("telefoonnr", "475123456").click("btKlantTel");
        found = GridDriver(search, "resultaten").texts(1).join(',');
        GridDriver(search, "resultaten").doubleClick(0);
    });
    form.press(keys::actions).pickFromMenu("Uitgebreid zoeken");
    EXPECT_EQ(found, code);
}

TEST_F(KlantenTest, AnInvalidNumberOrAccountKeepsTheInputAndTheFocus)
{
    const FormDriver form = show("000001").press(keys::edit);
    form.enter("txtRekeningnr", "999-0000001-00");
    EXPECT_EQ(form.focus(), "txtRekeningnr");
    EXPECT_EQ(form.text("txtRekeningnr"), "999-0000001-00");
    form.enter("txtRekeningnr", "").enter("txtIban", "BE00999000000171");
    EXPECT_EQ(form.focus(), "txtIban");
    EXPECT_EQ(user.messages, (QStringList{"Ongeldig rekeningnr", "Ongeldig iban nr"}));
}

TEST_F(KlantenTest, ACopyHasTheAddressesAndContactsAndADeleteTakesThemAlong)
{
    const FormDriver form = show("000001");
    user.answers = {Answer::Yes};
    form.press(keys::actions).pickFromMenu("Copieren");
    const QString copy = form.text("Tmqkeyinput1");
    EXPECT_NE(copy, "000001");
    EXPECT_EQ(stored(copy).kl_nbtw, stored("000001").kl_nbtw);
    EXPECT_EQ(stored(copy).kl_datc, today());
    EXPECT_EQ(linesOf<F_kapx>(F_kapx::adres, copy).size(), 2u);
    EXPECT_EQ(linesOf<F_kppx>(F_kppx::klant, copy).size(), linesOf<F_kppx>(F_kppx::klant, "000001").size());

    Hipx booking;
    booking.hi_bkj = 2026;
    booking.hi_cde = "K";
    booking.hi_drk = copy;
    insert(booking);
    user.answers = {Answer::Yes};
    form.as<tmqdataform>().nvdelete();
    EXPECT_EQ(user.messages.last(), "Deze klant heeft afgelopen jaar nog boekingen verricht!");
    EXPECT_TRUE(exists(Klpx::code, copy));
    booking.hi_bkj = 2021;
    update(booking);
    user.answers = {Answer::Yes};
    form.as<tmqdataform>().nvdelete();
    EXPECT_EQ(user.messages.last(), "Deze klant heeft de afgelopen 5 jaar nog boekingen verricht!");
    booking.hi_bkj = 2020; // six years back
    update(booking);
    user.answers = {Answer::Yes};
    form.as<tmqdataform>().nvdelete();
    EXPECT_FALSE(exists(Klpx::code, copy));
    EXPECT_TRUE(linesOf<F_kapx>(F_kapx::adres, copy).empty());
    EXPECT_TRUE(linesOf<F_kppx>(F_kppx::klant, copy).empty());
}

TEST_F(KlantenTest, ATypedNumberSetsTheCounterAndAnUndoneProposalIsGivenBack)
{
    RegisterKey("KLT", 40);
    const FormDriver form = show("000001").press(keys::create);
    EXPECT_EQ(form.text("Tmqkeyinput1"), "000041");
    form.enter("Tmqkeyinput1", "12");
    EXPECT_EQ(form.status(), FormStatus::Edit);
    EXPECT_EQ(form.text("Tmqkeyinput1"), "000012");
    EXPECT_EQ(lastNumber("KLT"), 12) << "a lower free number sets the counter back";
    EXPECT_FALSE(exists(Klpx::code, "000012")) << "nothing is stored before the first save";
    user.answers = {Answer::Yes};
    form.press(keys::undo);
    EXPECT_EQ(form.text("Tmqkeyinput1"), "000001") << "the last by look-up name";
    EXPECT_EQ(lastNumber("KLT"), 12) << "the proposal is no longer the counter's last number";

    form.press(keys::create);
    EXPECT_EQ(form.text("Tmqkeyinput1"), "000013");
    user.answers = {Answer::Yes};
    form.press(keys::undo);
    form.press(keys::create).enter("Tmqkeyinput1", "3");
    EXPECT_EQ(form.text("kl_nam"), "TUINAANLEG GROENHOF") << "a number in use opens that customer";
    EXPECT_EQ(form.status(), FormStatus::Edit);
    EXPECT_EQ(lastNumber("KLT"), 12) << "the proposal is given back";
}

TEST_F(KlantenTest, TheInvoicingPageStartsTheExtendedNameAndInterestsAreChosenWhileEditing)
{
    sysvar.kltextra = true;
    Klpx kl = stored("000001");
    kl.kl_namext.clear();
    update(kl);
    const FormDriver form = show("000001");
    for (const char* button : {"btnInteresses", "btnKontaktInteresses"}) {
        form.click(button == QString("btnInteresses") ? "Data" : "Kontakt");
        EXPECT_FALSE(form.isEditable(button)) << button << " while only looked at";
    }
    EXPECT_EQ(form.choices("kl_rvc6"), (QStringList{"Werf Harelbeke | STATIONSSTRAAT 3 | HARELBEKE",
                                                    "Werf Kortrijk-Noord | BEEKSTRAAT 40 | KORTRIJK"}))
        << "the delivery addresses by name";
    form.press(keys::edit);
    for (const char* button : {"btnInteresses", "btnKontaktInteresses"}) {
        form.click(button == QString("btnInteresses") ? "Data" : "Kontakt");
        EXPECT_TRUE(form.isEditable(button)) << button;
    }
    form.click("Fakturatie");
    EXPECT_EQ(form.text("kl_namext"), "BOUWWERKEN VERHELST NV");
    form.press(keys::save);
    EXPECT_EQ(stored("000001").kl_namext, "BOUWWERKEN VERHELST NV");

    // The page already in front when editing starts fills it too; a name of its own stays.
    kl = stored("000001");
    kl.kl_namext.clear();
    update(kl);
    form.press(keys::edit).press(keys::save);
    EXPECT_EQ(stored("000001").kl_namext, "BOUWWERKEN VERHELST NV");
    form.press(keys::edit).enter("kl_namext", "verhelst facturatie").press(keys::save);
    form.click("Gegevens").click("Fakturatie");
    EXPECT_EQ(stored("000001").kl_namext, "VERHELST FACTURATIE");
}

TEST_F(KlantenTest, TheAddressFileHasOneLineForEachCustomerWithAnAddress)
{
    Klpx kl = stored("000002");
    kl.kl_tel = "09 000 22 45\n09 000 22 46"; // a second line would split the file's line
    kl.kl_email = "MAILTO:Info@Leiemeers.example";
    update(kl);
    const FormDriver dialog = open("tmqexpemail").enter("path", folder.path());
    dialog.click("btOk");
    const QStringList lines = QString::fromUtf8(readFile(folder.filePath("email.txt"))).split("\r\n");
    EXPECT_THAT(lines, testing::Contains("Leiemeers;info@leiemeers.example;09 000 22 45 09 000 22 46"));
    EXPECT_EQ(lines.last(), "");
    EXPECT_THAT(user.messages.last().toStdString(), HasSubstr("Bestand is aangemaakt, klanten: "));

    dialog.enter("path", folder.filePath("missing/folder")).click("btOk");
    EXPECT_EQ(user.messages.last(), "Kan bestand niet openen");
    EXPECT_FALSE(QFile::exists(folder.filePath("missing/folder/email.txt")));
}

TEST_F(KlantenTest, TheSearchFindsByAnyNumberAndByPartOfAContactsName)
{
    const FormDriver search = open("tmqsearchtel");
    const auto found = [&search](const QString& button) {
        search.click(button);
        return GridDriver(search, "resultaten").texts(1).join(',');
    };
    search.enter("telefoonnr", "470001122"); // stored as 0470 00 11 22, a contact's
    EXPECT_EQ(found("btKlantTel"), "000001");
    search.enter("kontakt", "osa");
    EXPECT_EQ(found("btKlantNaam"), "000001");
    EXPECT_EQ(found("btLevNaam"), "");
    search.enter("kontakt", "dutr*x");
    EXPECT_EQ(found("btLevNaam"), "000001");
}

TEST_F(KlantenTest, MovesOfOneInterestNameTheCustomersThatCouldNotBeChanged)
{
    Klpx held = stored("000002");
    const Lock lock(held);
    const FormDriver dialog = open("tmqintressesupdate").choose("interesse", "Betonpuin").click("btSelecteer");
    GridDriver without(dialog, "nietgeselecteerd");
    const QStringList names = without.texts(0);
    const int first = names.indexOf("BOUWWERKEN VERHELST NV");
    ASSERT_GE(first, 0);
    without.click(first);
    dialog.click("btNaarRechts");
    without.click(GridDriver(dialog, "nietgeselecteerd").texts(0).indexOf("WEGENBOUW DE LEIEMEERS BV"));
    dialog.click("btNaarRechts").click("btBewaren");
    EXPECT_EQ(stored("000001").kl_intresses.mid(1, 1), "1");
    EXPECT_NE(stored("000002").kl_intresses.mid(1, 1), "1");
    EXPECT_THAT(user.messages.last().toStdString(), HasSubstr("WEGENBOUW DE LEIEMEERS BV"));
}

TEST_F(KlantenTest, AnAgentIsNumberedFromItsCounterAndSearchedByItsStatus)
{
    RegisterKey("AGT", 11);
    const FormDriver form = open("basis_agenten").press(keys::create);
    EXPECT_EQ(form.text("Tmqkeyinput1"), "000012");
    form.enter("ag_naam", "janssens piet").press(keys::save);
    EXPECT_EQ(find(Agpx::code, "000012").value().ag_naam, "JANSSENS PIET");

    const FormDriver search = open("basis_agenten_search");
    EXPECT_EQ(GridDriver(search, {}).texts(0), (QStringList{"JANSSENS PIET", "PIETERS LUC"}));
    search.choose("status", "Buiten gebruik");
    EXPECT_EQ(GridDriver(search, {}).texts(0), QStringList{"DE VOS ANN"});
    EXPECT_EQ(search.text("aantal"), "Aantal verkopers: 1");

    const FormDriver customer = show("000001").press(keys::edit).choose("agent", "DE VOS ANN");
    customer.press(keys::save);
    EXPECT_EQ(stored("000001").kl_kom, 3);
}

/// The customer form of an installation that keeps opening hours.
struct CustomerFormWithHours : tmqklanten {
    CustomerFormWithHours() { openingsuren_detail = true; }
};

TEST_F(KlantenTest, OpeningHoursAreCheckedAsTheyAreTypedAndStoredInFives)
{
    registerForm<CustomerFormWithHours>(FormRef{u"klanten_uren"});
    const FormDriver form = open("klanten_uren", {"000001"}).press(keys::edit);
    form.enter("tbxDag1Uur1", "12:00").enter("tbxDag1Uur2", "11:00");
    EXPECT_EQ(form.focus(), "tbxDag1Uur2");
    EXPECT_THAT((user.messages + user.notices).join('|').toStdString(), HasSubstr("Einduur is kleiner dan beginuur"));
    form.enter("tbxDag1Uur2", "12:00"); // equal times pass
    form.enter("tbxDag1Uur3", "11:00");
    EXPECT_EQ(form.focus(), "tbxDag1Uur3");
    EXPECT_THAT((user.messages + user.notices).join('|').toStdString(),
                HasSubstr("Beginuur is kleiner dan einduur 1st tijdsdeel"));
    form.enter("tbxDag1Uur3", "13:00").type("17:00\t").enter("tbxDag1Uur1", "08:00");
    form.enter("tbxDag3Uur1", "9.30").enter("tbxDag3Uur2", "");
    EXPECT_EQ(form.focus(), "tbxDag3Uur2") << "an empty end is midnight, before the start";
    form.enter("tbxDag3Uur2", "12.15").press(keys::save);
    ASSERT_EQ(form.status(), FormStatus::Browse) << "a day may have one period only";
    const QString stored = find(Klpx::code, "000001").value().kl_openingsuren;
    form.click("Openingsuren").snapshot("klanten-openingsuren");
    EXPECT_EQ(form.text("tbxDag2Uur1"), "") << "a box that was passed shows empty";
    EXPECT_EQ(stored, "08:0012:0013:0017:00" + QString(20, ' ') + "09:3012:15") << "blanks where no time was typed";
}

TEST_F(KlantenTest, TheHistoryListsTheInvoicedLinesAndTheFilesPageKeepsWhatIsDropped)
{
    registerForm<CustomerFormWithHistory>(FormRef{u"klanten_historiek"});
    for (const auto& [number, day] : {std::pair("00000001", 3), std::pair("00000002", 5)})
        addRow("f_fhhpx",
               {{"fhh_doc", "F"}, {"fhh_nr", number}, {"fhh_klt", "000001"}, {"fhh_dat", Date(2026, 3, day)}});
    const auto line = [](const char* number, const char* det, int day, const char* article, const char* text,
                         Decimal quantity, Decimal price, Decimal discount) {
        addRow("f_fhpx", {{"fh_dok", "F"},
                          {"fh_nrf", number},
                          {"fh_rnr", "000020"},
                          {"fh_det", det},
                          {"fh_klt", "000001"},
                          {"fh_dat", Date(2026, 3, day)},
                          {"fh_art", article},
                          {"fh_oms", text},
                          {"fh_aan", quantity},
                          {"fh_bedbf", price},
                          {"fh_kor", discount}});
    };
    line("00000001", "000020", 3, "ZAND", "Zeefzand 0/2", 10, 14, 0);
    line("00000001", "000040", 3, "CONT", "Huur container", 1, 45, 10);
    line("00000002", "000020", 5, "BETON", "Betonpuin", 2, 10, 0);

    const FormDriver form = open("klanten_historiek", {"000001"});
    GridDriver history(form, "brwverkoop");
    EXPECT_EQ(history.texts(1), (QStringList{"00000002", "00000001", "00000001"})) << "newest first";
    EXPECT_EQ(form.text("lbtotaal"), "Totaal: 200.50") << "140 + 40.50 less 10 % + 20";
    form.enter("txtFilter", "*CONT*");
    EXPECT_EQ(form.status(), FormStatus::Browse) << "the choice and the filter work in every status";
    EXPECT_EQ(history.texts(4), QStringList{"Huur container"});
    form.enter("txtFilter", "z?nd");
    EXPECT_EQ(history.texts(4), QStringList{"Zeefzand 0/2"}) << "in the description or the article, in any case";
    form.enter("txtFilter", "").choose("cboFactuur", "F 00000002  05/03/2026");
    EXPECT_EQ(history.texts(4), QStringList{"Betonpuin"});
    form.snapshot("klanten-historiek");
    form.form().goTo("000002", false);
    EXPECT_EQ(history.texts(4), QStringList()) << "another customer starts anew";

    // A file dropped on the files page is copied into the customer's folder and listed at once.
    form.form().goTo("000001", false);
    const QString dropped = folder.filePath("offerte.pdf");
    replaceFile(dropped, "%PDF-1.4");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dropped)});
    QWidget* target = GridDriver(form, "grdBestanden").grid().view()->viewport();
    QDragEnterEvent enter({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QDropEvent release({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
    const auto files = Cursor(Klant_bestanden::klant).range("000001").all();
    ASSERT_EQ(files.size(), 1u) << (user.messages + failures).join('|').toStdString();
    EXPECT_EQ(files[0].kb_omschrijving + '|' + files[0].kb_user, "offerte.pdf|AB");
    EXPECT_TRUE(files[0].kb_bestand.startsWith("offerte_20"));
    EXPECT_EQ(readFile(appl.path("Bestanden/Klanten/000001/" + files[0].kb_bestand)), "%PDF-1.4");
    EXPECT_EQ(GridDriver(form, "grdBestanden").texts(2), QStringList{"offerte.pdf"});
    form.click("Bestanden").snapshot("klanten-bestanden");

    form.press(keys::edit);
    QApplication::sendEvent(target, &enter);
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
    EXPECT_EQ(user.messages.last(), "Er kunnen geen bestanden worden toegevoegd als het bestand wordt gewijzigd");
    EXPECT_EQ(Cursor(Klant_bestanden::klant).range("000001").all().size(), 1u);
}

TEST_F(KlantenTest, TheCustomerListSelectsByStatusAndInterestsAndKeepsItsOrder)
{
    for (const auto& [code, status, interests] : {std::tuple("000003", "G", "001"), std::tuple("000006", "", "001")}) {
        Klpx kl = stored(code);
        kl.kl_klstatus = status;
        kl.kl_intresses = interests;
        kl.kl_titel = "000002";
        update(kl);
    }
    F_kppx katrien = linesOf<F_kppx>(F_kppx::klant, "000001").at(0);
    katrien.kp_interesse = "001";
    update(katrien);
    const FormDriver dialog = open("prtklt2");
    const auto count = [&](const char* status) {
        dialog.choose("lijst", "Etiketten klanten").choose("soortklant", status).click("btTellen");
        return user.messages.last().mid(user.messages.last().lastIndexOf(' ') + 1).toInt();
    };
    // A blank status is an ordinary customer's.
    EXPECT_EQ(count("Gewone klant"), 6);
    EXPECT_EQ(count("Gewoon + Prospect"), 7);
    EXPECT_EQ(count("Klant buiten gebruik"), 1);
    // Once the choice of interests has been made, even of none, it selects.
    onDialog("tmqintresses", [](const FormDriver& picker) { picker.type("\n"); });
    dialog.choose("lijst", "Klantenlijst").click("intresses");
    for (const auto& [mode, expected] :
         {std::pair("OF", 0), std::pair("EN", 6), std::pair("NIET", 6), std::pair("EXACTE", 4)}) {
        dialog.choose("lijst", "Klantenlijst").choose("intresses_selectie", mode);
        EXPECT_EQ(count("Gewone klant"), expected) << mode;
    }

    // Per contact, those chosen by their own interests stand in the order of the list among those chosen by a
    // contact's.
    onDialog("tmqintresses", [](const FormDriver& picker) { picker.press(Qt::Key_Home).type(" \n"); });
    dialog.choose("lijst", "Klantenlijst").click("intresses").choose("intresses_selectie", "OF");
    dialog.choose("lijst", "Etiketten klanten").click("sel_titel").choose("lijst", "Klantenlijst");
    dialog.choose("Volgorde", "Klantnaam").click("afdkp").click("btOk");
    QStringList listed;
    for (const QString& line : printedLines(desk.last(), BandKind::Detail))
        listed << line.section(" | ", 0, 2);
    EXPECT_EQ(listed, (QStringList{"000006 | Mevrouw | AFBRAAKWERKEN COPPIETERS",
                                   "000001 | BOUWWERKEN VERHELST NV | Katrien Verhelst",
                                   "000003 | Mevrouw | TUINAANLEG GROENHOF"}))
        << "with the title of the customer where no contact is listed";

    // A customer chosen by its own interests too, whose later contact is chosen, is listed by that contact alone.
    Klpx verhelst = stored("000001");
    verhelst.kl_intresses = "001";
    update(verhelst);
    katrien.kp_interesse = "";
    update(katrien);
    F_kppx bram = linesOf<F_kppx>(F_kppx::klant, "000001").at(1);
    bram.kp_interesse = "001";
    update(bram);
    const FormDriver again = open("prtklt2");
    onDialog("tmqintresses", [](const FormDriver& picker) { picker.press(Qt::Key_Home).type(" \n"); });
    again.choose("lijst", "Klantenlijst").click("intresses").choose("intresses_selectie", "OF");
    again.choose("lijst", "Etiketten klanten").click("sel_titel").choose("lijst", "Klantenlijst");
    again.choose("Volgorde", "Klantnaam").click("afdkp").click("btOk");
    listed.clear();
    for (const QString& line : printedLines(desk.last(), BandKind::Detail))
        listed << line.section(" | ", 0, 2);
    EXPECT_EQ(listed,
              (QStringList{"000006 | Mevrouw | AFBRAAKWERKEN COPPIETERS",
                           "000001 | BOUWWERKEN VERHELST NV | Bram Osaer", "000003 | Mevrouw | TUINAANLEG GROENHOF"}));
}

TEST_F(KlantenTest, ALabelHasTheTitleInTheLanguageOfItsCustomerOrItsContact)
{
    for (const auto& [code, taal] : {std::pair("000003", "F"), std::pair("000006", "N"), std::pair("000001", "F")}) {
        Klpx kl = stored(code);
        kl.kl_t = taal;
        kl.kl_titel = "000002";
        update(kl);
    }
    const auto labels = [this](bool perContact) {
        const FormDriver dialog = open("prtklt2");
        dialog.choose("lijst", "Etiketten klanten").click("sel_titel");
        if (perContact)
            dialog.click("afdkp2");
        dialog.click("btOk");
        return printedText(desk.last());
    };
    EXPECT_THAT(labels(false),
                testing::AllOf(HasSubstr("Madame TUINAANLEG GROENHOF"), HasSubstr("Mevrouw AFBRAAKWERKEN COPPIETERS")));

    // A contact's label has the contact's title in the contact's language, else in its customer's.
    std::vector<F_kppx> contacts = linesOf<F_kppx>(F_kppx::klant, "000001");
    for (auto&& [contact, taal] : {std::pair(&contacts.at(0), ""), std::pair(&contacts.at(1), "N")}) {
        contact->kp_titel = "000001";
        contact->kp_taal = taal;
        update(*contact);
    }
    EXPECT_THAT(
        labels(true),
        testing::AllOf(HasSubstr("Monsieur BOUWWERKEN VERHELST NV\nTAV " + contacts.at(0).kp_nam.toStdString()),
                       HasSubstr("De heer BOUWWERKEN VERHELST NV\nTAV " + contacts.at(1).kp_nam.toStdString())));
}

TEST_F(KlantenTest, TheDeliveryTermsOfTheCustomerAndSupplierCardsAreNamedInTheUsersLanguage)
{
    addRow("lwpx", {{"lw_cod", "000009"}, {"lw_oms", "Op afroep"}});
    for (const auto& [taal, shown] : {std::pair{"N", QStringList{"AFGEHAALD", "FRANCO WERF", "OP AFROEP"}},
                                      // A term without a French name shows its Dutch one.
                                      std::pair{"F", QStringList{"DÉPART DÉPÔT", "FRANCO CHANTIER", "OP AFROEP"}}}) {
        appl.taal = taal;
        for (const auto& [form, field] : {std::pair{"klanten", "kl_lvw"}, std::pair{"leveran", "lv_rvc4"}}) {
            EXPECT_EQ(open(form, {"000001"}).choices(field), shown) << form << " " << taal;
            closeAllForms();
        }
    }
    appl.taal = "N";
}

TEST_F(KlantenTest, ALabelAndTheMailingNameACountryAbroadInTheCustomersLanguageAndASitesOwnCountryAsTyped)
{
    Ldpx own;
    own.ld_cod = "000030";
    own.ld_oms = "Zwitserland";
    own.ld_btw = "CH";
    insert(own);
    for (const auto& [code, taal, land, eeg] :
         {std::tuple("000003", "F", "000021", "NL"), std::tuple("000006", "N", "000021", "NL"),
          std::tuple("000001", "F", "000030", "CH")}) {
        Klpx kl = stored(code);
        kl.kl_t = taal;
        kl.kl_lnd = land;
        kl.kl_eeg = eeg;
        update(kl);
    }
    appl.taal = "F";
    open("prtklt2").choose("lijst", "Étiquettes clients").click("btOk");
    EXPECT_THAT(printedText(desk.last()),
                testing::AllOf(HasSubstr("8510 MARKE\nPAYS-BAS"), HasSubstr("2000 ANTWERPEN\nNEDERLAND"),
                               HasSubstr("8500 KORTRIJK\nZWITSERLAND")));

    const QString file = folder.filePath("mailing.xls");
    user.files = {file};
    open("prtklt2").choose("lijst", "Fichier de mailing").choose("cbxOutputDestination", "Fichier").click("btOk");
    QStringList countries;
    for (const auto& row : readXlsSheet(file, "sqlmailing").rows)
        countries << row.at(0).toString() + ' ' + row.at(6).toString();
    EXPECT_THAT(countries, testing::IsSupersetOf({"TUINAANLEG GROENHOF Pays-Bas", "AFBRAAKWERKEN COPPIETERS Nederland",
                                                  "BOUWWERKEN VERHELST NV Zwitserland"}));
}

TEST_F(KlantenTest, APrintFromTheFilterSearchListsAndMailsOnlyTheCustomersFound)
{
    const auto printFound = [this](const QString& list) {
        show("-1").enter("kl_sector", "WVL").press(keys::actions).pickFromMenu("Afdrukken");
        const FormDriver print = opened("prtklt2");
        print.choose("lijst", list);
        if (list == "Mailingbestand")
            print.choose("cbxOutputDestination", "Bestand");
        print.click("btOk");
    };
    printFound("Klantenlijst");
    QStringList listed;
    for (const QString& line : printedLines(desk.last(), BandKind::Detail))
        listed << line.section(" | ", 0, 0);
    EXPECT_EQ(listed, (QStringList{"000001", "000005", "000003"})) << "the ordinary customers of West-Vlaanderen";

    const QString file = folder.filePath("mailing.xls");
    user.files = {file};
    printFound("Mailingbestand");
    QStringList mailed;
    for (const auto& row : readXlsSheet(file, "sqlmailing").rows)
        mailed << row.at(0).toString();
    EXPECT_EQ(mailed,
              (QStringList{"kl_nam", "BOUWWERKEN VERHELST NV", "CONTAINERDIENST MAERTENS", "TUINAANLEG GROENHOF"}));
}

TEST_F(KlantenTest, ChoosingTheMailingMakesItAFlatSheetFile)
{
    const FormDriver dialog = open("prtklt2");
    dialog.choose("lijst", "Mailingbestand");
    const auto& print = dialog.as<tmqmultiprint>();
    EXPECT_EQ(print.output_type, Output::File);
    EXPECT_EQ(print.sel_outputtype, FileType::FlatSheet);
    EXPECT_TRUE(dialog.isVisible("mailingon"));
    EXPECT_FALSE(dialog.isVisible("btTellen")) << "the options are for lists and labels";
    dialog.snapshot("prtklt2-mailing");
    const QString file = folder.filePath("mailing.xls");
    user.files = {file};
    dialog.choose("cbxOutputDestination", "Bestand").click("afdkp_mailing").click("btOk");
    const XlsSheet perContact = readXlsSheet(file, "sqlmailing");
    ASSERT_FALSE(perContact.rows.empty());
    const auto texts = [](const std::vector<Value>& row) {
        QStringList shown;
        for (const Value& cell : row)
            shown << cell.toString();
        return shown.join('|');
    };
    EXPECT_EQ(texts(perContact.rows[0]), "klant|kltnaam|kpnaam|straat|pnr|wpl|land|titel|groet|email");

    // Without contacts, a row for each customer with its own name lines and telephone.
    Klpx kl = stored("000006");
    kl.kl_email = "MAILTO:info@coppieters.example";
    kl.kl_nam2 = "AFDELING SLOOP";
    update(kl);
    user.files = {file};
    open("prtklt2").choose("lijst", "Mailingbestand").choose("cbxOutputDestination", "Bestand").click("btOk");
    const XlsSheet perCustomer = readXlsSheet(file, "sqlmailing");
    ASSERT_GT(perCustomer.rows.size(), 1u);
    EXPECT_EQ(texts(perCustomer.rows[0]), "kl_nam|kl_nam2|kl_str|kl_pnr|kl_wpl|kl_tel|ld_oms|ti_omn|email");
    EXPECT_EQ(
        texts(perCustomer.rows[1]),
        "AFBRAAKWERKEN COPPIETERS|AFDELING SLOOP|DOKWEG 3|2000|ANTWERPEN|03 000 66 02|België||info@coppieters.example")
        << "in name order";

    const size_t printed = desk.prints.size();
    open("prtklt2").choose("lijst", "Mailingbestand").choose("TmqOptionGroup1", "Printer").click("btOk");
    EXPECT_EQ(desk.prints.size(), printed) << "a mailing is always a file";
    ASSERT_FALSE(desk.openedFiles.isEmpty());
    EXPECT_TRUE(desk.openedFiles.last().endsWith(".xls")) << desk.openedFiles.last().toStdString();
}

} // namespace
} // namespace quendral
