/*
 * Drives code entry fields with simulated typing, clicks and scripted dialogs, then checks the
 * bound record, the description, the focus and the messages shown. A test opens a small form,
 * usually through openKey, which ties the fixture's record, input pointer and change counter to
 * it. A script for a dialog is queued with onDialog before the action that opens that dialog. The
 * two customers added by the constructor, 000012 and 000013, are the data that most expectations
 * rest on.
 */
#include "lib/numbering/counters.h"
#include "lib/parties/identity_card.h"
#include "lib/settings/ms_sys.h"
#include "masterdata/form_names.h"
#include "schema/klpx.h"
#include "schema/popx.h"
#include "schema/tarra.h"
#include "schema/transp.h"
#include "support/base/environment_variable.h"
#include "support/db/rows.h"
#include "support/ui/ad_hoc_form.h"
#include "support/ui/form_test.h"
#include "support/ui/grid_driver.h"
#include "ui/search/quick_search.h"

#include <QToolButton>

namespace quendral {
namespace {

using testing::ElementsAre;

const QString refusal = "Ongeldige invoer !";

struct KeyInputTest : FormTest {
    KeyInputTest()
    {
        customer("000012", "JANSSENS");
        customer("000013", "O'HARA");
    }

    static void customer(const QString& code, const QString& name)
    {
        addRow<Klpx>({{"kl_cod", code}, {"kl_nam", name}});
    }

    // setUp runs after as(input) has filled the pointer, so it can dereference it, and before the
    // layout is returned. A second call overwrites input, so the pointer refers to the form opened
    // last.
    FormDriver openKey(const std::function<void(tmqkeyinput&)>& setUp = [](tmqkeyinput&) {})
    {
        return open(adHoc([&](tmqform& f) {
            f.bind(r);
            f.key("Klant", r.tar_klt, Klpx::lookup).fills(r.tar_klnam).changed([this] { ++changes; }).as(input);
            setUp(*input);
            return Column{*input, f.field("Gewicht", r.tar_gewicht)};
        }));
    }

    /// Registers a form that only closes with the result that a script gives it.
    static void registerPlain(const QString& name)
    {
        standIn(FormRef::fromData(name), [] { return adHoc([](tmqform& f) { return f.okCancel(); }); });
    }

    static void clickButton(const FormDriver& form, const char* name)
    {
        // findChild matches the Qt object name, not a visible label, and searches nested children
        // too. It returns null when no tool button has that name.
        form.click(form.form().window()->findChild<QToolButton*>(name));
    }

    Tarra r;
    tmqkeyinput* input = nullptr;
    // Counts calls of the changed callback, so tests can tell a new value from a repeated or
    // refused one.
    int changes = 0;
};

TEST_F(KeyInputTest, PadsChecksAndDescribesACode)
{
    const FormDriver form =
        openKey([](tmqkeyinput& key) { key.tooltipexpr([](const Klpx& kl) { return kl.kl_nam; }); });
    form.type("12\n");
    EXPECT_EQ(r.tar_klt, "000012");
    EXPECT_EQ(r.tar_klnam, "JANSSENS");
    EXPECT_EQ(form.text("tar_klt_oms"), "JANSSENS");
    EXPECT_EQ(input->focusWidget()->toolTip(), "JANSSENS");
    EXPECT_EQ(form.focus(), "tar_gewicht");

    // Entering 12 again pads to the stored 000012 and counts as no change. 99 is refused once when
    // entered and once more by the click, hence two messages. The refused text stays on screen
    // while the record keeps 000012.
    form.enter("tar_klt", "12").enter("tar_klt", "99").click("tar_gewicht");
    EXPECT_THAT(user.messages, ElementsAre(refusal, refusal));
    EXPECT_EQ(form.focus(), "tar_klt");
    EXPECT_EQ(form.text("tar_klt"), "99");
    EXPECT_EQ(r.tar_klt, "000012");
    EXPECT_EQ(changes, 1);

    // An empty entry is accepted here because the field is not required, and it clears both the
    // filled name and the looked-up record.
    form.enter("tar_klt", "");
    EXPECT_EQ(r.tar_klnam, "");
    EXPECT_EQ(input->record().as<Klpx>().kl_cod, "");
}

TEST_F(KeyInputTest, ItsOptionsDecideWhatIsAccepted)
{
    // A refused row keeps JANSSENS, as the record still holds 000012. An empty entry normally
    // blanks the name, which keepsDescription prevents. A false checkok refuses even where invalid
    // input is allowed. Without leading zeros 13 does not match 000013. With a length of 8, the
    // seven characters 7000013 fit and resolve to 000013, their last six.
    const struct {
        std::function<void(tmqkeyinput&)> setUp;
        const char* typed;
        bool accepted;
        const char* name;
    } cases[] = {
        {&tmqkeyinput::required, "", false, "JANSSENS"},
        {&tmqkeyinput::keepsDescription, "", true, "JANSSENS"},
        {[](auto& key) { key.allowinvalidinput(); }, "99", true, ""},
        {[](auto& key) { key.allowinvalidinput().checkok([] { return false; }); }, "13", false, "JANSSENS"},
        {[](auto& key) { key.endcheck([](const Klpx& kl) { return kl.kl_nam != "O'HARA"; }); }, "13", false,
         "JANSSENS"},
        {[](auto& key) { key.nulllead(false).quickSearch({}); }, "13", false, "JANSSENS"},
        {[](auto& key) { key.maxLength(8); }, "7000013", true, "O'HARA"},
    };
    for (const auto& each : cases) {
        // Must be set before the form opens, since opening looks the name up. The third row leaves
        // the name empty, yet the fourth expects JANSSENS after a refusal.
        r.tar_klt = "000012";
        const FormDriver form = openKey(each.setUp);
        // The streamed pointer difference prints the index of the failing row, counted from zero.
        EXPECT_EQ(form.enter("tar_klt", each.typed).focus() == "tar_gewicht", each.accepted) << &each - cases;
        EXPECT_EQ(r.tar_klnam, each.name) << &each - cases;
        form.form().nvexit();
    }
}

TEST_F(KeyInputTest, BrowsingLeavesTheRecordAsItIsStored)
{
    const FormDriver form = openKey();
    form.form().setStatus(FormStatus::Browse);
    r.tar_klt = "000013";
    // Deliberately differs from the customer table, so the test can tell the stored name from a
    // looked-up one.
    r.tar_klnam = "VROEGER";
    form.form().refreshform();
    EXPECT_EQ(form.text("tar_klt_oms"), "O'HARA");
    EXPECT_EQ(r.tar_klnam, "VROEGER");

    // Switching to Edit refills the name from the table without calling the changed callback,
    // whereas setvalue with another code does call it.
    form.form().setStatus(FormStatus::Edit);
    EXPECT_EQ(r.tar_klnam, "O'HARA");
    EXPECT_EQ(changes, 0);
    input->setvalue("000012");
    EXPECT_EQ(changes, 1);
}

TEST_F(KeyInputTest, ASearchEntersTheChosenCodeOnce)
{
    const FormDriver form = openKey();
    // Leaving the search with Escape keeps the typed 77 as it was.
    onDialog("serklt", [](const FormDriver& search) { search.press(Qt::Key_Escape); });
    EXPECT_EQ(form.type("77").press(Qt::Key_F2).text("tar_klt"), "77");
    onDialog("serklt", [](const FormDriver& search) {
        search.snapshot("generic_search");
        search.type("\tja\n");
    });
    EXPECT_EQ(form.press(Qt::Key_F2).focus(), "tar_gewicht");
    EXPECT_EQ(r.tar_klt, "000012");

    // The same code is chosen again, so the counter stays at 1. The focus also stays on the field,
    // unlike after the F2 choice above.
    onDialog("serklt", [](const FormDriver& search) { search.type("\n"); });
    EXPECT_EQ(form.doubleClick(input->focusWidget()).focus(), "tar_klt");
    EXPECT_EQ(changes, 1);
}

TEST_F(KeyInputTest, AutomaticBrowsingOffersTheSearchButNeverAcceptsAnUnknownCode)
{
    ms_browse = true;
    const FormDriver form = openKey();
    // Two scripts are needed because Enter and the click on the other field are separate attempts
    // to leave, and both open the search.
    for (int times = 0; times < 2; ++times)
        onDialog("serklt", [](const FormDriver& search) { search.press(Qt::Key_Escape); });
    EXPECT_EQ(form.type("99\n").click("tar_gewicht").focus(), "tar_klt");
    onDialog("serklt", [](const FormDriver& search) { search.type("\n"); });
    EXPECT_EQ(form.type("\n").focus(), "tar_gewicht");
    EXPECT_EQ(r.tar_klnam, "O'HARA");
    EXPECT_EQ(changes, 1);
}

TEST_F(KeyInputTest, ATextThatIsNoCodeGoesToTheQuickSearch)
{
    customer("000014", "HARALD");
    registerQuickSearch(
        forms::klweeg_search2,
        {.index = Klpx::code, .search_searchfields = {&Klpx::kl_nam}, .columns = {column(&Klpx::kl_nam)}});
    // Both O'HARA and HARALD contain "har", so only the filter on 000014 reduces the list to one
    // name.
    const FormDriver form =
        openKey([](tmqkeyinput& key) { key.filter([] { return col(&Klpx::kl_cod) != "000014"; }); });
    onDialog("klweeg_search2", [](const FormDriver& search) {
        EXPECT_THAT(GridDriver(search).texts(), ElementsAre("O'HARA"));
        search.type("\n");
    });
    form.type("har\n");
    EXPECT_EQ(r.tar_klt, "000013");
    EXPECT_EQ(changes, 1);

    // Escape from the quick search blanks the text and gives one refusal, while an unknown code
    // such as 99 stays in the field.
    onDialog("klweeg_search2", [](const FormDriver& search) { search.press(Qt::Key_Escape); });
    EXPECT_EQ(form.enter("tar_klt", "xyz").text("tar_klt"), "");
    EXPECT_THAT(user.messages, ElementsAre(refusal));
}

TEST_F(KeyInputTest, FiltersReachTheSearchWithTheirValuesAsLiterals)
{
    const FormDriver form = openKey();
    for (const StoredProperty& property : input->properties()) {
        if (property.name == "FILTER")
            property.value.set("kl_nam = {tarra.tar_chauffeur} or VAL(kl_cod) = {tarra.tar_lengte}");
    }
    // The script runs later, when the argument of this call is gone, so it captures codes by
    // value.
    const auto expectListed = [&](const QStringList& codes) {
        onDialog("serklt", [codes](const FormDriver& search) {
            EXPECT_EQ(GridDriver(search).texts(), codes);
            search.press(Qt::Key_Escape);
        });
    };
    // Taken as a literal, this text matches no name; pasted in unquoted, its .T. would list both
    // customers. The other half then decides: 11.6 has to arrive as 12 for VAL of 000012 to match.
    r.tar_chauffeur = "' or .T. or '";
    r.tar_lengte = 11.6_d;
    expectListed({"000012"});
    form.press(Qt::Key_F2);

    registerPlain("filtklant");
    // The scripts run in the order queued. EXIT opens no search, so one expected list serves two
    // key presses. The second answer replaces the FILTER property: combined with it, 000013 would
    // not be listed.
    onDialog("filtklant", [](const FormDriver& filter) { filter.form().accept("EXIT"); });
    onDialog("filtklant", [](const FormDriver& filter) { filter.form().accept("kl_cod = '000013'"); });
    expectListed({"000013"});
    form.press(Qt::CTRL | Qt::Key_F2).press(Qt::CTRL | Qt::Key_F2);
}

TEST_F(KeyInputTest, OpensTheDataFormAndTheCreationForm)
{
    registerPlain("klweeg");
    const FormDriver form = openKey([](tmqkeyinput& key) { key.creaform(forms::klweeg).filtform({}); });
    // The first argument is the parameter the form must receive, the second is the code it hands
    // back. A code not yet in the table is added first, as a creation form would do.
    const auto expectDataForm = [&](const QString& argument, const QString& answer) {
        onDialog("klweeg", [=](const FormDriver& data) {
            EXPECT_EQ(data.form().parameter(1), Value(argument));
            if (!exists(Klpx::code, answer))
                customer(answer, "NIEUW");
            data.form().accept(answer);
        });
    };
    expectDataForm("", "000013");
    clickButton(form, "Data");
    // With an existing code in the field the data form opens on that code and its answer is
    // ignored. From an empty field, or through Ctrl+F2 with parameter -1, the answer is taken
    // over.
    expectDataForm("000013", "000012");
    clickButton(form, "Data");
    EXPECT_EQ(r.tar_klt, "000013");
    expectDataForm("-1", "000012");
    form.click("tar_klt").press(Qt::CTRL | Qt::Key_F2);
    EXPECT_EQ(r.tar_klt, "000012");

    // No answer is queued yet, so the offer to create 000200 is not taken and the entry is
    // refused. The Data button then reports that the code is not found.
    form.enter("tar_klt", "200");
    clickButton(form, "Data");
    EXPECT_THAT(user.messages, ElementsAre("Code bestaat niet, wenst u ze aan te maken", refusal, "Niet gevonden"));
    user.answers = {Answer::Yes};
    expectDataForm("000200", "000200");
    form.type("\n");
    EXPECT_EQ(r.tar_klnam, "NIEUW");
    // Creating customer 000200 also moves the KLT counter up to 200.
    EXPECT_EQ(lastNumber("KLT"), 200);
}

TEST_F(KeyInputTest, ACodeIsSoughtBehindItsGroup)
{
    const MemoryTable articles("art", "grp text(4) \n cod text(4) \n oms text(9) \n index code (grp, cod)");
    articles.add({"A", "1", "zand"});
    articles.add({"B", "1", "grind"});
    // Declared before the form that refers to them, so they outlive it. Both articles have code 1,
    // and only the group tells them apart.
    QString group = "B", code;
    const FormDriver form = open(adHoc([&](tmqform& f) {
        return Column{f.key("Code", code, {articles.index("code"), &articles.table().field("oms")})
                          .tablegroep(group)
                          .retgroep()
                          .as(input)};
    }));
    form.type("1\n");
    EXPECT_EQ(input->description(), "grind");

    // With no group set, the search covers both articles, and retgroep writes the group of the
    // chosen row back into the variable.
    group.clear();
    onDialog("art_search", [](const FormDriver& search) { search.type("\tz\n"); });
    form.press(Qt::Key_F2);
    EXPECT_EQ(group, "A");
    EXPECT_EQ(input->description(), "zand");
}

TEST_F(KeyInputTest, OneInputServesSeveralTables)
{
    Transp haulier;
    haulier.tr_cod = "12";
    haulier.tr_naam = "SNEL";
    insert(haulier);
    bool isCustomer = true;
    const FormDriver form = openKey([&](tmqkeyinput& key) {
        key.switches([&] {
            return isCustomer ? std::pair{Klpx::lookup, Binding(r.tar_klt)}
                              : std::pair{Transp::lookup, Binding(r.tar_trsp)};
        });
    });
    form.type("13\n");
    isCustomer = false;
    // Makes the input take up the other table after the flag flips. The next entry then goes to
    // tar_trsp, and 000013 stays in tar_klt.
    form.form().refreshform();
    form.enter("tar_klt", "12");
    EXPECT_EQ(r.tar_klt + '/' + r.tar_trsp + '/' + input->description(), "000013/12/SNEL");
}

// Registers itself as the card readers for its lifetime and clears the registration on
// destruction, so two instances must not overlap. An empty holder stands for a reader without a
// card.
struct OneCard : CardReaders {
    OneCard() { setCardReaders(this); }
    ~OneCard() override { setCardReaders(nullptr); }
    CardState state() override { return holder ? CardState::Present : CardState::NoCard; }
    std::optional<CardHolder> read() override { return holder; }

    std::optional<CardHolder> holder;
};

TEST_F(KeyInputTest, AnIdentityCardFindsOrCreatesItsCustomer)
{
    const FormDriver form = openKey([](tmqkeyinput& key) { key.eid(); });
    // Points the PC/SC client at a socket that does not exist, so a card service running on the
    // test machine cannot affect the result.
    const EnvironmentVariable noService("PCSCLITE_CSOCK_NAME", "/nonexistent");
    clickButton(form, "tmqeid1");
    OneCard reader;
    clickButton(form, "tmqeid1");
    EXPECT_THAT(user.messages, ElementsAre("Framework RoadByte is niet geinstalleerd", "Geen kaart gevonden"));

    // The last number is 11, but 12 and 13 are taken, so the new customer gets 000014. The second
    // pass finds that customer again instead of creating another.
    RegisterKey("KLT", 11);
    reader.holder = {"85073003328", "Peeters ", "An", "Kerkstraat 1", "9000", "Gent"};
    for (int times = 0; times < 2; ++times) {
        clickButton(form.enter("tar_klt", ""), "tmqeid1");
        EXPECT_EQ(r.tar_klt, "000014");
        EXPECT_EQ(r.tar_klnam, "PEETERS AN");
    }
}

TEST_F(KeyInputTest, APostCodeOffersItsMunicipalities)
{
    for (const char* name : {"OOSTAKKER", "GENT", "DRONGEN"}) {
        Popx po;
        po.po_num = "9000";
        po.po_nam = name;
        insert(po);
    }
    Klpx kl;
    registerPlain("klweeg");
    const FormDriver form = open(adHoc([&](tmqform& f) {
        f.bind(kl);
        return Column{f.postnr("Gemeente", kl.kl_pnr, kl.kl_wpl), f.key("Klant", kl.kl_cod, Klpx::lookup).eid(),
                      f.lastNumberField("Laatste nummer", [] { return "KLT"; })};
    }));
    form.type("9000\n");
    EXPECT_THAT(form.choices("gemeente"), ElementsAre("DRONGEN", "GENT", "OOSTAKKER"));
    EXPECT_EQ(kl.kl_wpl, "DRONGEN");
    // Entering the same post code again must keep OOSTAKKER and not fall back to DRONGEN, the
    // first of the sorted choices.
    form.choose("gemeente", "OOSTAKKER").enter("kl_cod", "12").enter("kl_pnr", "9000").snapshot("key_inputs");
    EXPECT_EQ(kl.kl_wpl, "OOSTAKKER");
    EXPECT_FALSE(form.isVisible("gemeente2"));

    EXPECT_EQ(form.enter("kl_pnr", "1234").focus(), "kl_pnr");
    // Without a post code the list gives way to gemeente2, a separate field for the municipality.
    EXPECT_EQ(form.enter("kl_pnr", "").focus(), "gemeente2");
    EXPECT_FALSE(form.isVisible("gemeente"));
}

TEST_F(KeyInputTest, WithoutPostCodesAnyAddressCanBeTyped)
{
    Klpx kl;
    const FormDriver form = open(adHoc([&](tmqform& f) {
        f.bind(kl);
        return Column{f.postnr("Gemeente", kl.kl_pnr, kl.kl_wpl), f.field("Naam", kl.kl_nam)};
    }));
    // With no post codes in the table 9000 is not checked, and the municipality is typed as free
    // text.
    form.type("9000\nGENT\n");
    EXPECT_EQ(kl.kl_pnr + kl.kl_wpl, "9000GENT");
    EXPECT_EQ(user.messages, QStringList());
}

TEST_F(KeyInputTest, TheLastNumberOfACounterIsStoredByItsButtonOnly)
{
    QString counter;
    const FormDriver form = open(adHoc([&](tmqform& f) {
        return Column{f.field("Code", counter), f.lastNumberField("Nummer", [&] { return counter; })};
    }));
    EXPECT_FALSE(form.form().window()->findChild<QToolButton*>("btSave")->isEnabled());
    RegisterKey("FAK", 7);
    EXPECT_EQ(form.enter("Code", "FAK").text("Nummer"), "7");
    // Typing 400 and leaving the field stores nothing. Only the button writes the number, after
    // which the next one handed out is 500 + 1.
    form.enter("Nummer", "400");
    EXPECT_EQ(lastNumber("FAK"), 7);
    clickButton(form.click("Nummer").press(Qt::CTRL | Qt::Key_A).type("500"), "btSave");
    EXPECT_EQ(NieuwNummer("FAK"), 501);
}

} // namespace
} // namespace quendral
