/*
 * Tests the badge cards, their lists and logs, and the settings around them, largely by working
 * the forms with keys, fields and clicks and then reading back the stored record, the grid or the
 * printed lines. Many expected values, such as code 000007 for a new card, rest on the demo rows,
 * so a change to those rows can break tests here. Settings are globals, and a test sets them
 * before it opens the form that they affect. A handler for a dialog has to be in place before the
 * click or menu choice that opens the dialog.
 */
#include "lib/appl/code_lists.h"
#include "lib/numbering/counters.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "platform/db/lock.h"
#include "schema/badgeloc.h"
#include "schema/badgepar.h"
#include "schema/codes/badges.h"
#include "schema/codes/weighing.h"
#include "schema/kalender.h"
#include "schema/laadmax.h"
#include "schema/overgw.h"
#include "schema/pemra_delivery_notes.h"
#include "schema/tarra.h"
#include "stations/badges/badge_card.h"
#include "stations/badges/badge_places.h"
#include "support/lib/test_edition.h"
#include "support/printing/scripted_printing.h"
#include "support/stations/site_test.h"
#include "support/ui/grid_driver.h"
#include "weighing/register_weighing.h"
#include "weighing/rules/access/badges.h"

#include <QToolButton>

namespace quendral {
namespace {

// Starts from the demo rows with the weighing module registered. `card` reads the record afresh at
// each call, so a test sees what was stored and not what a form still holds. `edit` hands over a
// form that is already in edit mode.
struct BadgeForms : SiteFormTest {
    BadgeForms() : SiteFormTest(ShippedRows::Demo) { registerWeighing(); }

    static Badges card(const QString& code = "000001") { return find(Badges::code, code).value(); }
    FormDriver edit(const QString& code = "000001") { return open("weeg_badgekaart", {code}).press(keys::edit); }

    ScriptedPrinting desk;
};

TEST_F(BadgeForms, ANewCardGetsItsDefaultsAndWhatItsVehicleBrings)
{
    Tarra truck = find(Tarra::code, "1-KDR-482").value();
    truck.tar_trsp = "LEMAN";
    truck.tar_chauffeur_code = "ELS";
    update(truck);
    Laadmax limits;
    limits.lm_code = "XX";
    limits.lm_max = 44000;
    insert(limits);

    const FormDriver form = open("weeg_badgekaart");
    // Enter without a code lets the card take the next number. The plate is typed in lower case
    // and must still find the vehicle, and badge number 12 is filled up to 000012.
    form.press(keys::create).type("\n").enter("bd_nrplaat", "1-kdr-482").enter("bd_badgenr", "12");
    form.enter("bd_maxnet", "20000").enter("bd_landlaad", "XX").press(keys::save);

    const Badges made = card("000007");
    EXPECT_EQ(std::tuple(made.bd_badgenr, made.bd_toestand, made.bd_soort, made.bd_tick2, made.bd_weging),
              std::tuple("000012", Toestand::Continuous, Soort::Aanvoer, true, BadgeStep::FirstDue));
    // The test sets only the codes on the vehicle; the transporter's name has to be looked up by
    // its code.
    EXPECT_EQ(std::tuple(made.bd_trsp, made.bd_trnam, made.bd_chauffeur),
              std::tuple("LEMAN", "Transports Leman", "ELS"));
    // The gross maximum comes from the limit of XX, while the net maximum is the one that was
    // typed.
    EXPECT_EQ(std::tuple(made.bd_maxbrut, made.bd_maxnet), std::tuple(44000, 20000));
}

TEST_F(BadgeForms, TheKindDecidesTheKeysAndOnlyAChangeOfItClearsThem)
{
    // These apply to Afvoer only, so the first card, of another kind, must not show the supplier
    // or the second info field.
    sysvar.weeg_scherm_N_klantleverancier[Soort::Afvoer] = "L";
    sysvar.weeg_scherm_N_info2[Soort::Afvoer] = "Bestelbon";
    const FormDriver form = open("weeg_badgekaart", {"000001"});
    const auto shown = [&] {
        // The names keep the order of this list, whatever their order on the form.
        QStringList names{"bd_klt", "bd_lev", "bd_herkomst", "bd_bestem", "bd_info2"};
        names.removeIf([&](const QString& name) { return !form.isVisible(name); });
        return names.join(u' ');
    };
    EXPECT_EQ(shown(), "bd_klt bd_herkomst");
    form.press(keys::next);
    EXPECT_EQ(shown(), "bd_lev bd_bestem bd_info2");
    // Card 000002 holds a customer in a field that its kind hides. A save that leaves the kind
    // alone must not clear it.
    form.press(keys::edit).press(keys::save);
    EXPECT_EQ(card("000002").bd_klt + card("000002").bd_proms, "000002Betongranulaat 0/40");

    form.press(keys::previous).press(keys::edit).choose("bd_soort", "Afvoer").enter("bd_prod", "COMPOST");
    form.press(keys::save);
    // The four fields are joined so that one comparison shows three of them empty: customer,
    // origin and site went with the change of kind, and only the new product's description is
    // left.
    EXPECT_EQ(card().bd_klt + card().bd_herkomst + card().bd_hkwerf + card().bd_proms, "Groencompost");
    form.press(keys::edit).choose("bd_soort", "Intern");
    EXPECT_EQ(shown(), "bd_klt");
}

TEST_F(BadgeForms, ThePinIsKeptAsAHashUntilTheBoxIsEmptied)
{
    edit().enter("bd_paswoord", "0042").press(keys::save).close();
    const QString hash = card().bd_paswoord;
    // Leading zeros do not count, so 0042 and 000042 are the same PIN, but the order of the digits
    // does, and an empty entry does not match.
    EXPECT_TRUE(pinMatches(hash, "000042") && !pinMatches(hash, "420") && !pinMatches(hash, ""));

    const FormDriver form = edit();
    // Passing through the box without typing is no change, so the hash must stay as it was.
    form.click("bd_paswoord").type("\t").press(keys::save);
    EXPECT_EQ(card().bd_paswoord, hash);
    form.press(keys::edit).enter("bd_paswoord", "").press(keys::save);
    EXPECT_EQ(card().bd_paswoord, "");
    // A PIN of zeros only still equals a single 0. Zeros are dropped from numbers alone: before a
    // letter they count, so 0A and A differ.
    EXPECT_TRUE(pinMatches(hashPin("000"), "0") && !pinMatches(hashPin("0A"), "A"));
}

TEST_F(BadgeForms, TheSaveCheckNamesTheFirstFault)
{
    sysvar.weegnr = false;
    // The cases with two changes fix the order of the checks: a missing kind is named before a
    // missing plate, and with container 2 a kind of 0 leads to the message about the supplier
    // instead. An empty message means that the card passes.
    const std::pair<QMap<QString, Value>, QString> cases[] = {
        {{}, ""},
        {{{"bd_nrplaat", ""}}, KiesTaal("Error.Nummerplaat is verplicht")},
        {{{"bd_nrplaat", ""}, {"bd_soort", 0}}, KiesTaal("Error.Weegsoort is verplicht")},
        {{{"bd_soort", 0}, {"bd_container", 2}}, KiesTaal("Error.Leverancier dient ingevuld te worden")},
        {{{"bd_badgenr", ""}}, "Badgenr mag niet leeg zijn"},
        {{{"bd_badgenr", "2"}}, "Badge in gebruik [1-HZP-305]"},
        {{{"bd_toestand", Toestand::Counted}}, KiesTaal("Error.Toestand badge ongeldig")},
        {{{"bd_identificatie", "X"}}, ""},
    };
    for (const auto& [changes, message] : cases) {
        // Each case starts from a fresh copy, so that the faults of one do not carry over into the
        // next.
        Badges changed = card();
        for (const auto& [field, value] : changes.asKeyValueRange())
            changed.set(field, value);
        EXPECT_EQ(checkCard(changed), message);
    }
    // The same check through the form: the refused save leaves the card in edit mode.
    EXPECT_EQ(edit().enter("bd_badgenr", "2").press(keys::save).status(), FormStatus::Edit);
}

TEST_F(BadgeForms, ADeliveryNoteIsUploadedWhenItOrItsVehicleChanges)
{
    QStringList uploads;
    using Upload = std::function<void(const QString&, Decimal, const QString&, Decimal)>;
    // The edition applies only while the import routine is PEMRA, which is set further down. Its
    // upload notes the call in `uploads` instead of sending anything, so the list shows both how
    // often and with what it was called.
    const ScopedEdition orderSystem(
        "PemraDeliveries",
        [&](Extensions& places) {
            ScopedEdition::put(places, places::badgeDeliveryNote, Pemra_delivery_notes::lookup);
            ScopedEdition::put(places, places::deliveryNoteUpload,
                               Upload([&](const QString& note, Decimal, const QString& vehicle, Decimal) {
                                   uploads << note + ' ' + vehicle;
                               }));
        },
        [](const EditionChoice& choice) { return choice.importRoutine == "PEMRA"; });
    sysvar.user_import_routine = "PEMRA";
    // With this label the sixth info field holds a container number, which then takes the place of
    // the plates in the upload.
    sysvar.weeg_scherm_N_info6[Soort::Aanvoer] = "Containernr";
    Pemra_delivery_notes note;
    note.delivery_note = "LB1";
    insert(note);
    Badges withTrailer = card();
    withTrailer.bd_nrplaat_oplegger = "QAB12";
    update(withTrailer);

    // Three saves must give two uploads. The first sets the note, the second changes only the
    // transporter and uploads nothing, and the third enters the container, by which the load is
    // then named.
    const FormDriver form = edit().enter("bd_deliverynote", "lb1").press(keys::save);
    form.press(keys::edit).enter("bd_trsp", "LEMAN").press(keys::save);
    form.press(keys::edit).enter("bd_info6", "MSKU1234").press(keys::save);
    EXPECT_EQ(uploads, (QStringList{"LB1 1-KDR-482/QAB12", "LB1 MSKU1234"}));
}

TEST_F(BadgeForms, TheOlderCardsMakeNewCardsEachInTheirOwnWay)
{
    ms_weegsoort = Soort::ByProduct; // no default kind
    sysvar.badge_toestand = Toestand::Once;
    Tarra truck = find(Tarra::code, "1-KDR-482").value();
    truck.tar_trsp = "LEMAN";
    truck.tar_chauffeur_code = "ELS";
    update(truck);

    // Without a default kind the first save is refused, and the product stays hidden until a kind
    // is chosen.
    const FormDriver complete = open("badgekaart").press(keys::create).type("\n").press(keys::save);
    EXPECT_EQ(user.messages.value(0), KiesTaal("Error.Weegsoort is verplicht"));
    EXPECT_FALSE(complete.isVisible("bd_prod"));
    complete.choose("bd_soort", "Intern").enter("bd_prod", "weging").enter("bd_nrplaat", "1-kdr-482");
    complete.press(keys::save);
    // The badge number equals the code here because none was typed, and the state follows the
    // setting made above.
    const Badges drawn = card("000007");
    EXPECT_EQ(std::tuple(drawn.bd_badgenr, drawn.bd_toestand, drawn.bd_soort, drawn.bd_proms, drawn.bd_trsp),
              std::tuple("000007", Toestand::Once, Soort::Intern, "Weging voor derden", "LEMAN"));
    EXPECT_EQ(drawn.bd_chauffeur, "") << "the older cards take only the transporter of a vehicle";

    // The card of a loading site has its code typed, and its number too.
    user.messages.clear();
    const FormDriver loading = open("badgekaart2").press(keys::create).type("50\n").choose("bd_soort", "Afvoer");
    // Two saves are refused in turn: the first has no badge number, and the second has one that
    // another card uses.
    loading.enter("bd_prod", "bigbag").press(keys::save).enter("bd_badgenr", "2").press(keys::save);
    EXPECT_EQ(user.messages, (QStringList{KiesTaal("_WEIGHING.Badgenr mag niet leeg zijn"),
                                          KiesTaal("_WEIGHING.Badge in gebruik") + " [1-HZP-305]"}));
    loading.enter("bd_badgenr", "50").press(keys::save);
    const Badges typed = card("000050");
    // The state is continuous although the setting still says once, so this card does not follow
    // it.
    EXPECT_EQ(std::tuple(typed.bd_badgenr, typed.bd_toestand, typed.bd_soort, typed.bd_proms, typed.bd_weging),
              std::tuple("000050", Toestand::Continuous, Soort::Afvoer, "Bigbag 1 m³", BadgeStep::FirstDue));
    // The counter stays at the 7 that the first card took: a typed code of 50 uses up no number
    // and does not move the counter on.
    EXPECT_EQ(lastNumber("BDG"), 7);
}

TEST_F(BadgeForms, TheOlderCardsKeepWhatTheyDoNotShowOrCheck)
{
    Badges counted = card("000005");
    // A counted card with 0 weighings and a by-product kind. The save below must accept both as
    // they stand and write them back unchanged, although only an info field is edited.
    counted.bd_toestand_wegingen = 0;
    counted.bd_soort = Soort::ByProduct;
    update(counted);
    const FormDriver complete = open("badgekaart", {"000005"});
    EXPECT_FALSE(complete.isVisible("bd_prod"));
    EXPECT_TRUE(complete.isVisible("bd_firma"));
    complete.press(keys::edit).enter("bd_info0", "Laadkade 3").press(keys::save);
    // The messages are added so that a refused save shows its reason in the test's output.
    EXPECT_EQ(complete.status(), FormStatus::Browse) << user.messages.join('\n').toStdString();
    const Badges kept = card("000005");
    EXPECT_EQ(std::tuple(kept.bd_toestand, kept.bd_soort, kept.bd_prod, kept.bd_info0),
              std::tuple(Toestand::Counted, Soort::ByProduct, counted.bd_prod, "Laadkade 3"));
    complete.close();

    sysvar.prtwgtype = true;
    EXPECT_FALSE(open("badgekaart", {"000005"}).isVisible("bd_firma")) << "tickets are then set per kind";

    // A load maximum fills in only a maximum gross that is still empty, and never the net load.
    const FormDriver loading = open("badgekaart2", {"000001"}).press(keys::edit).enter("bd_maxnet", "20000");
    loading.enter("bd_laad", "BE").enter("bd_laad", "DE").press(keys::save);
    EXPECT_EQ(std::tuple(card().bd_maxbrut, card().bd_maxnet), std::tuple(44000, 20000));
}

TEST_F(BadgeForms, TheBadgeKeyOfTheWeighingFiltersOpensTheCompleteOlderCard)
{
    QStringList shown;
    // Both filters have the same button, but the field for the badge has another name in each.
    for (const char* filter : {"fltweegqerna", "weeg_consultatie_filter"}) {
        const FormDriver form = open(filter);
        const QString badgeKey = filter == QString("fltweegqerna") ? "sel_badgecode" : "wg_badge";
        form.enter(badgeKey, "2");
        // The handler closes the card itself, which lets the click below return.
        onDialog("badgekaart", [&](const FormDriver& data) {
            shown << data.text("bd_nrplaat");
            data.close();
        });
        form.click(form.control(badgeKey).widget()->findChild<QToolButton*>("Data"));
    }
    EXPECT_EQ(shown, (QStringList{"1-HZP-305", "1-HZP-305"}));
}

TEST_F(BadgeForms, EachCardHasItsOwnLists)
{
    const FormDriver form = open("weeg_badgekaart", {"000002"});
    onDialog("BadgeHerkomst", [](const FormDriver& sites) {
        EXPECT_EQ(GridDriver(sites).texts(), QStringList());
        // Closing the dialog stores the lines; nothing else is pressed to save them.
        sites.press(keys::newLine).enter("naam", "3").press(keys::newLine).enter("naam", "4").close();
    });
    form.press(keys::actions).pickFromMenu("Herkomsten");

    QStringList lines;
    // The key holds only the first parts of the index, so the cursor runs over the lines of card
    // 000002 and no others.
    for (const Badgeloc& line : Cursor(Badgeloc::code).range(Key("H", "000002")))
        lines << line.bl_code + ' ' + line.bl_locatie + ' ' + line.bl_werf;
    // The line codes go up by 20, and the site's name is filled in from the number that was typed.
    EXPECT_EQ(lines, (QStringList{"000020 000003 VERKAVELING DE WILGEN", "000040 000004 RIOLERING MOLENWIJK"}));
}

TEST_F(BadgeForms, OkOnABlankLineAddsNoOtherAndAfsluitenStoresNoLineWithoutASite)
{
    const auto stored = [] {
        QStringList lines;
        for (const Badgeloc& line : Cursor(Badgeloc::code).range(Key("H", "000002")))
            lines << line.bl_code + ' ' + line.bl_locatie;
        return lines;
    };
    const FormDriver form = open("weeg_badgekaart", {"000002"});
    onDialog("BadgeHerkomst", [](const FormDriver& sites) {
        // The first Ok adds a blank line, which takes site 4; the second adds another. The two
        // that follow find that line still blank and must add nothing.
        sites.press(keys::newLine).enter("naam", "3").click("Ok").enter("naam", "4").click("Ok");
        sites.click("Ok").click("Ok");
        EXPECT_EQ(GridDriver(sites).texts(), (QStringList{"000003", "000004", ""}))
            << "the blank line that the first Ok added, and no more";
        sites.click("btnClose");
    });
    form.press(keys::actions).pickFromMenu("Herkomsten");
    // The grid had three lines, but the blank one is not stored.
    EXPECT_EQ(stored(), (QStringList{"000020 000003", "000040 000004"}));

    // A site taken out of a stored line takes the line out too.
    onDialog("BadgeHerkomst", [](const FormDriver& sites) {
        EXPECT_EQ(GridDriver(sites).texts(), (QStringList{"000003", "000004"}));
        GridDriver(sites).click(0);
        sites.enter("naam", "").click("btnClose");
    });
    form.press(keys::actions).pickFromMenu("Herkomsten");
    // The line that is left keeps its code 000040; lines are not renumbered when one before them
    // goes.
    EXPECT_EQ(stored(), (QStringList{"000040 000004"}));
}

TEST_F(BadgeForms, TheAccessLogShowsDirectionAndReasonInTheProgramsLanguage)
{
    appl.taal = "F";
    // The lists hold texts in one language, so they are built again after the language has
    // changed.
    lists::buildForDossier();
    BadgeReg2(1, "000001", Richting::In);
    BadgeReg2(1, "000003", Richting::Out);
    // The reasons are logged in Dutch and must come out in French when the log is shown.
    logRefusal(1, "000002", "Badge niet actief");
    logRefusal(1, "000001", "Weegbrug off-line");
    const FormDriver log = open("weeg_badge_log_consultatie").click("Rechercher");
    // A superset is asked for because the refusals have rows in this column too.
    EXPECT_THAT(GridDriver(log).texts(3), testing::IsSupersetOf({"Entrée", "Sortie"}));
    EXPECT_THAT(GridDriver(log).texts(6), testing::IsSupersetOf({"Badge non actif", "Bascule hors ligne"}));
    EXPECT_EQ(textOf(lists::tBadgeControleToepassing, Richting::BadgeSetUp), "Coder badge");
}

TEST_F(BadgeForms, TheStateDialogWaitsForTheCardWithoutBlocking)
{
    EXPECT_FALSE(open("badgestatusopvragen", {"888888"}).isOpen()) << "no card has that number";
    EXPECT_EQ(open("badgestatusopvragen", {"000005"}).click("btOk").form().result(), Toestand::Counted);

    // Holds the card as another user would. It is an optional so that the lock can be let go
    // halfway through the test.
    std::optional<Lock> elsewhere(card("000006"));
    const FormDriver dialog = open("badgestatusopvragen", {"000006"}).choose("badgestatus", "Wegen").click("btOk");
    // The click has returned although the card is locked. Six seconds on the test clock are enough
    // for the dialog to report the lock, and five more after the release for it to get the card
    // and finish.
    clock.advance(6s);
    EXPECT_EQ(dialog.text("lblLocked"), "Record in gebruik !");
    elsewhere.reset();
    clock.advance(5s);
    EXPECT_EQ(dialog.form().result(), Toestand::Once);
    EXPECT_EQ(card("000006").bd_toestand, Toestand::Once);
}

TEST_F(BadgeForms, TheLogsShowAndPrintWhatWasSearched)
{
    BadgeReg2(1, "000001", Richting::FirstWeighing);
    BadgeReg2(1, "000002", Richting::FirstWeighing);
    BadgeReg2(1, "000001", Richting::SecondWeighing);
    const FormDriver log = open("weeg_badge_log_consultatie");
    EXPECT_EQ(GridDriver(log).texts(), QStringList());
    // The stray letter does not keep 1x from finding card 000001, whose two rows are a first and a
    // second weighing. The first weighing of card 000002 must stay out.
    log.enter("sel_badge", "1x").click("Zoeken").snapshot("weeg_badge_log_consultatie-filled");
    EXPECT_EQ(GridDriver(log).texts(3), (QStringList{"1st weging", "2de weging"}));
    EXPECT_EQ(GridDriver(log).current(4), "BOUWWERKEN VERHELST NV");

    // The print takes over the filter of the screen: with the badge emptied, the first weighings
    // of both cards are on it and the second weighing is not.
    log.enter("sel_badge", "").choose("sel_richting", "1st weging").click("Zoeken").click("btnPrint");
    opened("weeg_badge_log_consultatie_print").click("btOk");
    EXPECT_EQ(desk.lastLines().filter("1st weging").size(), 2);
    EXPECT_EQ(desk.lastLines().filter("2de weging").size(), 0);
    saveReportInGallery(desk.last(), "weeg_badge_log_consultatie");

    Overgw heavy;
    heavy.ov_badge = "000001";
    // The same badge is overweight on two days, but a search with the filter as it opens must give
    // one row only.
    for (const Date day : {today() - 1, today()}) {
        heavy.ov_datum = day;
        insert(heavy);
    }
    const FormDriver overweight = open("weeg_badge_overgewicht_consultatie").click("Zoeken");
    EXPECT_EQ(GridDriver(overweight).texts(1), QStringList{"000001"});
    // A badge number that is one digit too long must not be cut down to 000001 and match after
    // all.
    EXPECT_EQ(GridDriver(overweight.enter("sel_badge", "1000001").click("Zoeken")).texts(), QStringList());
}

TEST_F(BadgeForms, TheListsHoldTheTrucksOnSiteOrThoseWhosePapersRunOut)
{
    Badges onSite = card("000002");
    onSite.bd_tcopterrein = true;
    update(onSite);
    open("weeg_badgekaart").press(keys::print);
    opened("badgekaart_print").click("sel_op_terrein").click("btOk");
    // Lines of cards are told from headings by their leading zeros, so one match means one card on
    // the list.
    EXPECT_THAT(desk.lastLines().filter(QRegularExpression("^0000")), testing::SizeIs(1));

    Tarra truck = find(Tarra::code, "1-WSA-128").value();
    // Runs out tomorrow, within the limit of the day after tomorrow that is entered below.
    truck.tar_controle_datum1 = today() + 1;
    update(truck);
    const FormDriver dialog = open("badgekaart_print").choose("lijst", "controle ADR");
    dialog.enter("sel_controledatum", (today() + 2).toString()).click("btOk");
    // The two checks belong together: there is one card on the list, and it is the one of this
    // vehicle.
    EXPECT_THAT(desk.lastLines().filter(QRegularExpression("^0000")), testing::SizeIs(1));
    EXPECT_THAT(desk.lastLines().filter("1-WSA-128"), testing::SizeIs(1));
    saveReportInGallery(desk.last(), "badges_controle_adr");
}

TEST_F(BadgeForms, EveryListIsTranslated)
{
    std::vector<FormEntry> others = registeredForms();
    std::erase_if(others, [](const FormEntry& form) { return form.name.contains("badge"); });
    showListsInGallery(others);
}

TEST_F(BadgeForms, HoursThatAreEnteredDecideTheAccess)
{
    // Turns a week that starts with Monday as 1 into one that starts with Sunday as 1: Monday
    // becomes 2, and Sunday goes from 7 to 1.
    const QString day = QString::number(today().dayOfWeek() % 7 + 1);
    const FormDriver zone = open("tijdzone").press(keys::create).type("ALTIJD\n").enter("tz_oms", "Altijd");
    // Hours that run past midnight are refused with a message, and the form stays open for the
    // correction.
    zone.enter("tz_van" + day, "2200").enter("tz_tot" + day, "0600").press(keys::save);
    EXPECT_EQ(user.messages.size(), 1);
    // The whole day is opened, so that the outcome does not hang on the time at which the test
    // runs.
    zone.enter("tz_van" + day, "0000").enter("tz_tot" + day, "2359").press(keys::save);
    EXPECT_TRUE(BadgeControleTijdzone("ALTIJD"));

    const FormDriver closed = open("kalender").press(keys::create).choose("kl_groep", "Altijd");
    closed.enter("kl_vandat", today().toString()).enter("kl_totdat", today().toString()).press(keys::save);
    // The hours still allow access; the calendar, which closes today for this group, overrules
    // them.
    EXPECT_FALSE(BadgeControleTijdzone("ALTIJD"));
}

TEST_F(BadgeForms, ReaderParametersStoreTheNumberOfTheChosenDevice)
{
    const FormDriver form = open("badgepar").press(keys::create).type("\n");
    form.choose("bp_gseweeg", form.choices("bp_gseweeg").first()).enter("bp_output_reader2", "2");
    form.choose("bp_richting", "Uit").press(keys::save);
    const Badgepar made = find(Badgepar::code, "000002").value();
    // The device that was not chosen is stored as 0, and the direction as its letter and not as
    // the word from the list.
    EXPECT_EQ(std::tuple(made.bp_gseweeg, made.bp_messgse, made.bp_output_reader, made.bp_richting),
              std::tuple(1, 0, 2, "U"));
}

TEST_F(BadgeForms, ReaderParametersNameTheDevicesAsTheyAreSetWithoutARestart)
{
    // Named in the communication settings after the start, which read the devices for the lines.
    ms_slavenameN[1] = "Brug noord";
    sysvar.rtuslavenameN[1] = "Paneel noord";
    const FormDriver form = open("badgepar");
    EXPECT_EQ(form.choices("bp_gseweeg").value(0), "01  Brug noord");
    EXPECT_EQ(form.choices("bp_messgse").value(0), "01  Brug noord");
    // Only the end is compared, so the test does not fix what stands before the name in this list.
    EXPECT_TRUE(form.choices("bp_tsweeg").value(0).endsWith("Paneel noord"));
}

} // namespace
} // namespace quendral
