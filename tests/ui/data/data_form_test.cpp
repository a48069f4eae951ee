/*
 * Drives whole data forms against a database: moving, searching, filtering, editing, saving,
 * copying, deleting and printing, and what is left after a refusal, a conflict or a lost server.
 * CustomerForm supplies hooks that a test fills in to step into a save or a refresh, and DataForm
 * supplies three customers to work on. Tests act through keys, menus and the toolbar, then compare
 * the form, the messages and the stored rows, which they read apart from the form. Dialogs are
 * scripted with onDialog before the step that opens them, and the answers to questions are queued
 * in user.answers before they are asked.
 */
#include "lib/numbering/counters.h"
#include "masterdata/form_names.h"
#include "platform/db/lock.h"
#include "schema/f_kapx.h"
#include "schema/klpx.h"
#include "schema/olvaq_weeg_orders.h"
#include "schema/weeg.h"
#include "support/db/server_relay.h"
#include "support/ui/ad_hoc_form.h"
#include "support/ui/form_test.h"
#include "support/ui/grid_driver.h"
#include "ui/data/filter_form.h"
#include "ui/data/tmqnavbar.h"
#include "ui/data_forms.h"
#include "ui/search/quick_search.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QThread>

namespace quendral {
namespace {

using testing::ElementsAre;

// A customer form whose steps can be steered from outside. The function members are empty by
// default and are then skipped, so a plain CustomerForm saves without interference; calls logs the
// events that the form receives, in their order.
class CustomerForm final : public tmqdataform {
public:
    // Without a filter form the conditions are entered in the form's own fields; the test of the
    // generic filter form sets one again.
    CustomerForm() : tmqdataform("Klanten", Klpx::lookup) { searching.filtform = {}; }

    Klpx& r = bind<Klpx>();
    // Text with which controledata turns a save down; empty lets it through, and "-1" refuses
    // without a message. nvcopyview throws the same text, so it can make a copy fail too.
    QString refusal;
    QStringList calls;
    /// What a save itself changes in the record, as a stamp or a counter does.
    std::function<void(Klpx&)> stamp;
    /// What the save's transaction writes before the record.
    std::function<void()> inSave;
    // Turns down a tick in the export box, but not the removal of one.
    bool exportRefused = false;
    /// What follows a save that stands, in the same action.
    std::function<void(Klpx&)> afterSaving;
    /// What the form's own step after a save reads.
    std::function<void()> readAfterSave;
    /// What the form reads each time it shows the record, as a field that names another table's row does.
    std::function<void()> readOnRefresh;
    // Counts the times that the form has shown its record, so that a test can tell one refresh
    // from two.
    int refreshes = 0;

    bool nvsave() override
    {
        const bool saved = tmqdataform::nvsave();
        // A refused save returns false and skips the hook; the hook's changes to r belong to the
        // action that saved.
        if (saved && afterSaving)
            afterSaving(r);
        return saved;
    }

private:
    Layout layout() override
    {
        // The functions given to valid return a message to refuse and an empty text to accept.
        // They read r, so the new value is already in the record when they are asked.
        return Column{
            masterKey("Code", r.kl_cod),
            field("Naam", r.kl_nam),
            field("Straat", r.kl_str).valid([this] { return r.kl_str == "?" ? "Geen straat" : ""; }),
            field("Firma", r.kl_firma),
            field("Datum", r.kl_datc),
            check("Export", r.kl_export).valid([this] { return exportRefused && r.kl_export ? "Geen export" : ""; }),
            choice("Taal", r.kl_t, {"N", "F"}).selectFirst()};
    }

    QString controledata() override { return refusal; }
    void eventsave() override
    {
        if (inSave)
            inSave();
    }
    // The change goes into the bound record before it is written, so it is stored along with what
    // the user typed. The hook does not stop a save, since the result is true in either case.
    bool beforesave() override
    {
        if (stamp)
            stamp(r);
        return true;
    }
    void refreshed() override
    {
        ++refreshes;
        if (readOnRefresh)
            readOnRefresh();
    }
    // Runs for records begun on the form. Customers that a test inserts directly keep an empty
    // date, which the filter cases further down count on.
    void initvalues() override { r.kl_datc = today(); }
    void aftercreate() override { calls << "created"; }
    void aftersave() override
    {
        // recordold still holds the record from before the save, so the log shows the former name.
        // A new record logs "created" and no such line.
        calls << "saved after " + recordold().get("kl_nam").text();
        if (readAfterSave)
            readAfterSave();
    }
    // halfCreated is true once a new record has its key and is being filled in; its code is then
    // still in r. An undo while the key is still being entered logs "undone".
    void afterundo(bool halfCreated) override { calls << (halfCreated ? "dropped " + r.kl_cod : "undone"); }
    // Told after a delete whether the stock is to be adjusted, which depends on the user's second
    // answer.
    void nvupddel(Stock stock) override { calls << (stock == Stock::Update ? "restock" : "no stock"); }
    void nvcopyview(const QString&) override
    {
        if (!refusal.isEmpty())
            throw Error(refusal);
    }
};

struct DataForm : FormTest {
    // Starts from a database without shipped rows, so the three customers are the whole table and
    // counts and neighbours can be foretold.
    explicit DataForm(Engine engine = Engine::Embedded) : FormTest(ShippedRows::None, engine)
    {
        for (const auto& [name, firm] : {std::pair{"CLAES", 1}, {"D'HONDT 5%", 2}, {"AERTS", 3}}) {
            Klpx customer;
            // The codes come from the counter itself, so they are 000001 to 000003 and KLT stands
            // at 3 when a test begins.
            customer.kl_cod = drawCode("KLT", 6);
            customer.kl_nam = customer.kl_opv = name;
            customer.kl_firma = firm;
            insert(customer);
        }
    }

    // Opens a customer form under the name "klweeg". The settings in setUp are applied before the
    // form opens, so its first record and its buttons already follow them.
    FormDriver customers(const FormArguments& arguments = {}, const std::function<void(CustomerForm&)>& setUp = {})
    {
        auto made = std::make_unique<CustomerForm>();
        nameForm(*made, "klweeg");
        if (setUp)
            setUp(*made);
        return open(std::move(made), arguments);
    }
    static QString code(const FormDriver& form) { return form.text("Tmqkeyinput1"); }
    // Reads the row anew from the database, so it shows what was stored and not what a form holds.
    // A row with that code has to exist.
    static Klpx stored(const char* code) { return find(Klpx::code, code).value(); }
    // Tries to take the lock itself. A lock that it does get belongs to a temporary and goes at
    // the end of the statement, so asking leaves the record free.
    static bool isLocked(const char* code) { return !Lock::tryTake(stored(code)); }
    static void act(const FormDriver& form, const QString& line) { form.press(keys::actions).pickFromMenu(line); }
    static QStringList enabledButtons(const QWidget& holder)
    {
        QStringList names;
        // The pattern leaves out actions that are no buttons of this kind, such as picEmail;
        // mid(2) then drops the "bt", so "btEdit" is listed as "Edit".
        for (const QAction* action : holder.findChildren<QAction*>(QRegularExpression("^bt"))) {
            if (action->isEnabled())
                names << action->objectName().mid(2);
        }
        return names;
    }
    /// The names that the next search offers, which is then cancelled.
    void expectSearchToOffer(const QStringList& names)
    {
        // The names are copied into the handler, because it runs after this function has returned,
        // when the next key opens the search.
        onDialog("serklt", [names](const FormDriver& search) {
            QStringList offered = GridDriver(search).texts(0) + GridDriver(search).texts(1);
            // Either of the two columns may hold the codes. They begin with 0 and none of the
            // names does, so this leaves the names.
            offered.removeIf([](const QString& text) { return text.startsWith('0'); });
            EXPECT_THAT(offered, testing::UnorderedElementsAreArray(names));
            search.press(Qt::Key_Escape);
        });
    }
};

TEST_F(DataForm, OpensOnTheLastOrTheNearestRecordAndStopsAtTheEnds)
{
    const FormDriver form = customers();
    // The form opens on the last record, so a move forward stays there; a move back from the first
    // stays as well.
    EXPECT_EQ(code(form.press(keys::next)), "000003");
    EXPECT_EQ(code(form.press(keys::previous)), "000002");
    EXPECT_EQ(code(form.press(keys::first).press(keys::previous)), "000001");
    EXPECT_FALSE(form.press(Qt::Key_Escape).isEditable("kl_nam"));
    EXPECT_FALSE(form.press(Qt::Key_End).isOpen());

    // "0000015" is no key. It sorts after 000001 and before 000002, and the form shows the one
    // that follows.
    EXPECT_EQ(code(customers({"0000015"})), "000002");
    // The last argument asks to begin editing. It works on a record that is found; for the key
    // "9", which does not exist, the form just browses.
    EXPECT_EQ(customers({"000001", false, false, false, true}).status(), FormStatus::Edit);
    EXPECT_EQ(customers({"9", false, false, false, true}).status(), FormStatus::Browse);
}

TEST_F(DataForm, EndClosesFromATextFieldWhereItWouldNotMoveTheCursor)
{
    const FormDriver browsing = customers();
    browsing.click("kl_nam");
    // While browsing the name is read-only, so there is no cursor to move and End closes at once.
    EXPECT_FALSE(browsing.press(Qt::Key_End).isOpen());

    const FormDriver editing = customers();
    // Home first puts the cursor at the start, so that the first End surely has somewhere to go.
    editing.press(keys::edit).click("kl_nam").press(Qt::Key_Home).press(Qt::Key_End);
    ASSERT_TRUE(editing.isOpen()) << "The first End moves the cursor to the end of the name";
    EXPECT_EQ(editing.focus(), "kl_nam");
    editing.press(Qt::Key_End);
    EXPECT_TRUE(editing.isOpen()) << "It asks what the close box asks, and No keeps the edit";
    // No answer was queued for the End before this one, which counted as No. With a Yes the same
    // key closes the form and drops the edit.
    user.answers = {Answer::Yes};
    editing.press(Qt::Key_End);
    EXPECT_FALSE(editing.isOpen());
}

TEST_F(DataForm, ASearchChoosesTheRecordAndTheOrder)
{
    // The name column carries an order, so choosing through this search also switches the moves to
    // name order: AERTS, CLAES, D'HONDT.
    registerSearch(
        forms::serklt,
        {.index = Klpx::code, .regfrm = "SERKLT", .columns = {column("Naam", &Klpx::kl_nam).order(Klpx::naam)}});
    onDialog("serklt", [](const FormDriver& search) { search.type("AE\n"); });
    const FormDriver form = customers({"000001"}).press(keys::search);
    EXPECT_EQ(code(form), "000003");
    // In name order CLAES follows AERTS. In code order 000003 would have been the last.
    EXPECT_EQ(code(form.press(keys::next)), "000001");

    // The other search leaves the order as it is.
    const FormDriver other =
        customers({"000001"}, [](CustomerForm& made) { made.searching.opzformalt = forms::serklt; });
    onDialog("serklt", [](const FormDriver& search) { search.type("AE\n"); });
    EXPECT_TRUE(other.as<CustomerForm>().nvlocatealt());
    // The alternative search finds AERTS too, but the moves keep to the codes: 000002 comes before
    // 000003, whereas by name nothing comes before AERTS.
    EXPECT_EQ(code(other.press(keys::previous)), "000002");

    sysvar.dataform_autosearch = true;
    onDialog("serklt", [](const FormDriver& search) { search.press(Qt::Key_Escape); });
    // With the setting on, a form opened without a key starts with a search, and leaving that
    // search closes the form. A key given at opening skips it.
    EXPECT_FALSE(customers().isOpen());
    EXPECT_TRUE(customers({"000001"}).isOpen());
}

TEST_F(DataForm, TheToolbarFollowsTheActiveForm)
{
    const tmqnavbar toolbar;
    EXPECT_EQ(enabledButtons(toolbar), QStringList());
    const FormDriver form = customers();
    // The form stands on the last of three records, so the moves to the next and the last are off.
    EXPECT_EQ(enabledButtons(toolbar).join(' '), "GoFirst GoPrev New Edit Find Search delete Exit");
    toolbar.findChild<QAction*>("btEdit")->trigger();
    EXPECT_EQ(enabledButtons(toolbar).join(' '), "Save Undo");
    // The action and the button that shows it are separate objects, so both are compared.
    for (QAction* action : toolbar.findChildren<QAction*>(QRegularExpression("^bt")))
        EXPECT_EQ(toolbar.widgetForAction(action)->isEnabled(), action->isEnabled())
            << qPrintable(action->objectName());
    form.type("AERTS NV").click(form.form().window()->findChild<QWidget*>("btSave"));
    EXPECT_EQ(stored("000003").kl_nam, "AERTS NV");

    // A form that is no data form leaves just Exit on the same toolbar.
    open(adHoc([](tmqform& plain) -> Layout { return plain.okButton(); }));
    EXPECT_EQ(enabledButtons(toolbar).join(' '), "Exit");
    // With an empty table there is nothing to move to, edit or delete, but a record can still be
    // added.
    eraseTable(Klpx::staticTable());
    EXPECT_EQ(enabledButtons(*customers().form().window()).join(' '), "New Exit");
}

TEST_F(DataForm, ASaveShowsWhetherTheRecordHasNeighboursInTheOrderOfTheMoves)
{
    // The moves follow the names here, so 000001, CLAES, stands in the middle between AERTS and
    // D'HONDT and has neighbours on both sides.
    const FormDriver form = customers({"000001"}, [](CustomerForm& made) { made.searching.navindex = &*Klpx::naam; });
    const auto moves = [&] {
        return enabledButtons(*form.form().window()).filter(QRegularExpression("^Go")).join(' ');
    };
    EXPECT_EQ(code(form.press(keys::next).press(keys::previous)), "000001");
    EXPECT_EQ(moves(), "GoFirst GoPrev GoNext GoLast");
    // The new name takes the record from the middle to the end of the order, so the save has to
    // look for its neighbours again.
    form.press(keys::edit).enter("kl_nam", "ZEGERS").press(keys::save);
    EXPECT_EQ(moves(), "GoFirst GoPrev");
    // The field changed here is not part of the order, and the record stays the last.
    form.press(keys::edit).enter("kl_firma", "7").press(keys::save);
    EXPECT_EQ(moves(), "GoFirst GoPrev");

    // A row that was written while the record was edited may stand beside it.
    form.press(keys::edit);
    Klpx later;
    later.kl_cod = "000009";
    later.kl_nam = "ZZ";
    insert(later);
    // Only the firm changes, so the record itself does not move; "ZZ" sorts after "ZEGERS", and
    // the buttons forward come on.
    form.enter("kl_firma", "8").press(keys::save);
    EXPECT_EQ(moves(), "GoFirst GoPrev GoNext GoLast");
}

TEST_F(DataForm, ASaveByKeyOrToolbarIsShownOnceTogetherWithWhatFollowsIt)
{
    const FormDriver form = customers({"000001"}, [](CustomerForm& made) {
        // The street is filled in from the firm after the save, so it shows that the single
        // refresh comes late enough to include it.
        made.afterSaving = [](Klpx& customer) { customer.kl_str = "KAAI " + QString::number(customer.kl_firma); };
    });
    CustomerForm& made = form.as<CustomerForm>();
    // Sets the counter to zero just before the save, so refreshes from entering the fields do not
    // count.
    const auto refreshesOf = [&](const std::function<void()>& save) {
        made.refreshes = 0;
        save();
        return made.refreshes;
    };
    form.press(keys::edit).enter("kl_firma", "7");
    EXPECT_EQ(refreshesOf([&] { form.press(keys::save); }), 1);
    EXPECT_EQ(form.text("kl_firma"), "7");
    EXPECT_EQ(form.text("kl_str"), "KAAI 7");
    EXPECT_FALSE(form.isEditable("kl_firma"));
    EXPECT_EQ(form.status(), FormStatus::Browse);
    EXPECT_EQ(form.focus(), ""); // a field that can no longer be edited keeps no focus

    form.press(keys::edit).enter("kl_firma", "8");
    EXPECT_EQ(refreshesOf([&] { form.click(form.form().window()->findChild<QWidget*>("btSave")); }), 1);
    EXPECT_EQ(form.text("kl_str"), "KAAI 8");
    EXPECT_FALSE(form.isEditable("kl_firma"));
    EXPECT_EQ(form.focus(), "");

    // Called by the program outside a user action, it shows the saved record itself.
    form.press(keys::edit).enter("kl_firma", "9");
    // No key or button surrounds this call, so no action is there to refresh the form at its end;
    // nvsave has to do it, and once.
    EXPECT_EQ(refreshesOf([&] { made.nvsave(); }), 1);
    EXPECT_EQ(form.text("kl_firma"), "9");
    EXPECT_FALSE(form.isEditable("kl_firma"));

    // A save that is refused leaves the form as it was being edited.
    made.refusal = "Niet nu";
    form.press(keys::edit).enter("kl_firma", "10").press(keys::save);
    EXPECT_EQ(form.status(), FormStatus::Edit);
    EXPECT_TRUE(form.isEditable("kl_firma"));
    // The firm is still the 9 of the save before, though the form goes on showing an edit with 10.
    EXPECT_EQ(stored("000001").kl_firma, 9);
}

/// The server goes away just after a save has committed, and stays away until the test brings it back.
struct DataFormOutage : DataForm {
    DataFormOutage() : DataForm(Engine::Server) {}

    // These members depend on each other in this order: the relay stands before the server,
    // workstation connects through the relay, and use makes the program work with that connection.
    // They are undone in reverse, so the connection goes before the relay. dossier.database()
    // itself does not pass the relay and still reaches the server while it is cut.
    ServerRelay relay{dossier.database().location()};
    Database workstation{relay.location(), dossier.database().schema()};
    UseDatabase use{workstation};
};

// The user is told once, in the action that saved, that the save is in and the server gone, also where an action runs
// inside it (a page shown, a field entered); what he does after is an action of its own, whose failure he is told of,
// whether he saved and acts by key or by the toolbar.
TEST_F(DataFormOutage, EachActionAfterASaveThatLostTheServerTellsOfItsOwnFailure)
{
    // The read in aftersave is the first use of the server after the cut, so the loss is found
    // inside the action that saved.
    const FormDriver form =
        customers({"000001"}, [](CustomerForm& made) { made.readAfterSave = [] { find(Klpx::code, "000002"); }; });
    CustomerForm& made = form.as<CustomerForm>();
    const auto byToolbar = [&](const char* button) { form.click(form.form().window()->findChild<QWidget*>(button)); };
    enum class Save { ByKey, ByToolbar, ByKeyWithAnInnerAction };
    for (const Save save : {Save::ByKey, Save::ByToolbar, Save::ByKeyWithAnInnerAction}) {
        SCOPED_TRACE(static_cast<int>(save));
        // Clears what an earlier round put there, so that the inner action runs in its own round
        // alone.
        made.afterSaving = {};
        if (save == Save::ByKeyWithAnInnerAction) {
            made.afterSaving = [&](Klpx&) {
                // An empty action run inside the save's own. The find after it fails too, and
                // still just one message may come out of the whole.
                made.perform({});
                find(Klpx::code, "000003");
            };
        }
        // The round's number makes each name differ from the stored one, so each save has a change
        // to write to klpx.
        form.press(keys::edit).enter("kl_nam", "ZEGERS " + QString::number(static_cast<int>(save)));
        // Armed before the save. The line drops after the commit was answered, so the program
        // knows that the data is in and can say so.
        relay.cutAtCommit(ServerRelay::Cut::AfterAnswer, "klpx");
        if (save == Save::ByToolbar)
            byToolbar("btSave");
        else
            form.press(keys::save);
        // Asserted and not merely expected, because the next line reads the first message.
        ASSERT_EQ(user.messages.size(), 1) << user.messages.join('|').toStdString();
        EXPECT_TRUE(user.messages[0].startsWith("De gegevens zijn bewaard. Daarna viel de verbinding"));
        EXPECT_EQ(form.status(), FormStatus::Browse);

        // Three tries in a row, switching between key and toolbar, show that a failure already
        // told does not silence the next one.
        for (const bool editByKey : {true, false, true}) {
            user.forget();
            if (editByKey)
                form.press(keys::edit);
            else
                byToolbar("btEdit");
            EXPECT_EQ(user.messages.size(), 1)
                << (editByKey ? "F6: " : "Edit: ") << user.messages.join('|').toStdString();
            EXPECT_EQ(form.status(), FormStatus::Browse);
        }
        relay.restore();
        user.forget();
    }
    // With the server back and the hook gone, an ordinary save works on the same form without a
    // message.
    made.afterSaving = {};
    form.press(keys::edit).enter("kl_nam", "ZEGERS").press(keys::save);
    EXPECT_EQ(user.messages, QStringList());
    EXPECT_EQ(stored("000001").kl_nam, "ZEGERS");
}

// While the server is away each action says so once, by key or by the toolbar, although the
// form then shows the record again and that read fails too: a second message would take the next key the user
// presses. The first action once the server is back reaches it.
TEST_F(DataFormOutage, AnActionThatFindsTheServerGoneSaysSoOnceAndTheFirstAfterItsReturnReachesIt)
{
    // The read at each refresh makes the redisplay after a failed action fail as well, which is
    // the second message that must not appear.
    const FormDriver form =
        customers({"000001"}, [](CustomerForm& made) { made.readOnRefresh = [] { find(Klpx::code, "000002"); }; });
    const auto byToolbar = [&](const char* button) { form.click(form.form().window()->findChild<QWidget*>(button)); };
    relay.cut();
    // The cut takes effect a little later, so this waits for it, at most 100 times 10 ms, which is
    // one second.
    for (int tries = 0; tries < 100 && !relay.isDown(); ++tries)
        QThread::msleep(10);
    ASSERT_TRUE(relay.isDown());

    // Browsing, editing and adding are tried by both ways in, with F6 twice, so that a repeat of
    // the same action is heard as well.
    const std::vector<std::pair<const char*, std::function<void()>>> actions{
        {"F6", [&] { form.press(keys::edit); }},
        {"Edit", [&] { byToolbar("btEdit"); }},
        {"New", [&] { byToolbar("btNew"); }},
        {"F6 again", [&] { form.press(keys::edit); }},
    };
    for (const auto& [name, act] : actions) {
        SCOPED_TRACE(name);
        user.forget();
        act();
        ASSERT_EQ(user.messages.size(), 1) << user.messages.join('|').toStdString();
        EXPECT_TRUE(user.messages[0].contains("Geen verbinding met de databankserver"))
            << user.messages[0].toStdString();
        EXPECT_EQ(form.status(), FormStatus::Browse);
    }

    relay.restore();
    user.forget();
    // The first action after the return must itself succeed; there is no trial action before it
    // that could restore the connection.
    byToolbar("btEdit");
    EXPECT_EQ(user.messages, QStringList());
    EXPECT_EQ(form.status(), FormStatus::Edit);
    form.enter("kl_nam", "ZEGERS").press(keys::save);
    EXPECT_EQ(user.messages, QStringList());
    EXPECT_EQ(stored("000001").kl_nam, "ZEGERS");
}

// The server goes as a save commits, and the user gives up asking it whether the save is in. While it stays away a
// save asks again and writes nothing; once it is back, the save asks it first. The user's own save that is in is no
// other user's change, and what he typed since is saved on top of it; what another user changed meanwhile is still a
// conflict, shown against what was stored before it.
TEST_F(DataFormOutage, TheSaveAfterOneLeftInDoubtLearnsWhetherItIsStored)
{
    const QString asked = "De verbinding met de server viel weg tijdens het bewaren, en de server antwoordt nog niet. "
                          "Opnieuw vragen of de gegevens bewaard zijn?";
    const QString unknown = "De server antwoordt nog niet: het is niet bekend of de gegevens bewaard zijn. Bewaar ze "
                            "opnieuw zodra de server terug is; dan wordt eerst nagevraagd of ze al bewaard zijn.";
    const QString isStored = "De verbinding met de server viel weg tijdens het bewaren. De server zegt nu dat de "
                             "gegevens bewaard zijn.";
    using enum ServerRelay::Cut;
    // One row is one course of events: where the line broke, whether the record is new, what
    // happened before the retry, and what must be stored in the end. AfterCommit means stored but
    // not answered; BeforeCommit means that nothing was stored.
    const struct {
        const char* name;
        ServerRelay::Cut cut;
        bool isNew;
        const char* typedSince;  ///< the name typed after giving up, if any
        const char* theirs;      ///< the name that another user stores once the server is back, if any
        const char* conflictWas; ///< what the conflict dialog shows as stored before; none: no dialog
        const char* result;      ///< the name stored in the end
    } cases[] = {
        {"in", AfterCommit, false, nullptr, nullptr, nullptr, "ZEGERS"},
        {"in, typed since", AfterCommit, false, "ZEGERS 2", nullptr, nullptr, "ZEGERS 2"},
        {"in, then changed by another", AfterCommit, false, nullptr, "ANDER", nullptr, "ANDER"},
        {"in, typed since and changed by another", AfterCommit, false, "ZEGERS 2", "ANDER", "ZEGERS", "ZEGERS 2"},
        {"new, in", AfterCommit, true, nullptr, nullptr, nullptr, "ZEGERS"},
        {"not in", BeforeCommit, false, nullptr, nullptr, nullptr, "ZEGERS"},
        {"not in, changed by another", BeforeCommit, false, nullptr, "ANDER", "CLAES", "ZEGERS"},
        {"new, not in", BeforeCommit, true, nullptr, nullptr, nullptr, "ZEGERS"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The cases share one database and end with different names, so each first puts CLAES
        // back.
        Klpx first = stored("000001");
        first.kl_nam = "CLAES";
        update(first);
        const qint64 rows = Cursor<Klpx>().count();
        const FormDriver form = customers({"000001"});
        form.press(test.isNew ? keys::create : keys::edit);
        // Enter accepts the proposed number, after which the fields of the new record can be
        // filled in.
        if (test.isNew)
            form.type("\n");
        form.enter("kl_nam", "ZEGERS");
        relay.cutAtCommit(test.cut, "klpx");
        // The first save meets the cut and the second finds the server still away. Both are given
        // up with No and must end alike: the same two messages and a form that is still editing.
        for (int save = 0; save < 2; ++save) {
            user.forget();
            user.answers = {Answer::No};
            form.press(keys::save);
            EXPECT_EQ(user.messages, (QStringList{asked, unknown})) << save;
            EXPECT_EQ(form.status(), FormStatus::Edit);
        }
        if (test.typedSince)
            form.enter("kl_nam", test.typedSince);

        relay.restore();
        if (test.theirs) {
            // Works past the relay as another user would, and just until the end of this block;
            // the save below runs on the workstation's own connection again.
            const UseDatabase otherWorkstation(dossier.database());
            // A transaction whose commit never arrived holds the row until the server notices that its workstation
            // has gone.
            Klpx theirs = stored("000001");
            theirs.kl_nam = test.theirs;
            update(theirs);
        }
        user.forget();
        // The server may hold that transaction open for a moment more: the user asks again.
        user.answers = QList<Answer>(200, Answer::Yes);
        user.whileAsking = [] { QThread::msleep(20); };
        // After a stored save the former value is the user's own ZEGERS; after one that was not
        // stored it is still CLAES. With nothing typed since, a stored save has nothing left to
        // write, so the other user's ANDER simply stays and no dialog comes.
        if (test.conflictWas) {
            onDialog("tmqupdatecheck", [&](const FormDriver& dialog) {
                EXPECT_EQ(GridDriver(dialog).texts(1), QStringList{test.conflictWas});
                EXPECT_EQ(GridDriver(dialog).texts(2), QStringList{test.theirs});
                dialog.type("\n");
            });
        }
        form.press(keys::save);
        user.whileAsking = {};
        // How often the question returns depends on timing, so the pattern drops each message that
        // begins with it. What remains is the news that the data is stored, in the cases where it
        // is.
        EXPECT_EQ(user.messages.filter(QRegularExpression("^(?!" + QRegularExpression::escape(asked) + ")")),
                  test.cut == AfterCommit ? QStringList{isStored} : QStringList{});
        EXPECT_EQ(form.status(), FormStatus::Browse);
        // A new record that was already in must not be inserted a second time by the retry.
        EXPECT_EQ(Cursor<Klpx>().count(), rows + (test.isNew ? 1 : 0));
        const QString shown = code(form);
        EXPECT_EQ(test.isNew, shown != "000001");
        EXPECT_EQ(find(Klpx::code, shown).value().kl_nam, test.result);
        EXPECT_EQ(form.text("kl_nam"), test.result);
    }
}

// A new record whose save was left in doubt, and stored after all: undone, the form shows it as stored, and its number
// is not handed out again.
TEST_F(DataFormOutage, AnUndoAfterASaveLeftInDoubtShowsTheRecordThatIsStored)
{
    const FormDriver form = customers({"000001"});
    // The proposed number 000004 is accepted and the name filled in, so a record with that key is
    // stored when the answer is lost.
    form.press(keys::create).type("\n").enter("kl_nam", "ZEGERS");
    relay.cutAtCommit(ServerRelay::Cut::AfterCommit, "klpx");
    user.answers = {Answer::No};
    form.press(keys::save);
    ASSERT_EQ(form.status(), FormStatus::Edit);

    relay.restore();
    user.answers = {Answer::Yes};
    form.press(keys::undo);
    EXPECT_EQ(form.status(), FormStatus::Browse);
    EXPECT_EQ(code(form), "000004");
    EXPECT_EQ(form.text("kl_nam"), "ZEGERS");
    EXPECT_EQ(stored("000004").kl_nam, "ZEGERS");
    // Usually an undone new record gives its number back and 000004 would be proposed again; here
    // a stored row has it, so 000005 follows.
    EXPECT_EQ(code(form.press(keys::create)), "000005");
}

// What was written into the row's other fields while it was edited, or in the save before the record, shows once it
// is saved.
TEST_F(DataForm, ASavedRecordShowsWhatItsRowHolds)
{
    const FormDriver form = customers({"000001"});
    // Writes the street through a separate copy of the row. The form edits another field, so the
    // two do not conflict.
    const auto writeStreet = [](const QString& street) {
        Klpx other = stored("000001");
        other.kl_str = street;
        update(other);
    };
    form.press(keys::edit).enter("kl_nam", "ZEGERS");
    writeStreet("KERKSTRAAT");
    form.press(keys::save);
    EXPECT_EQ(form.text("kl_str"), "KERKSTRAAT");
    EXPECT_EQ(form.text("kl_nam"), "ZEGERS");

    // The street now changes within the save itself, before the record is written, and must
    // neither be overwritten by the form's older value nor missed when the record is shown.
    form.as<CustomerForm>().inSave = [&] { writeStreet("MARKT"); };
    form.press(keys::edit).enter("kl_firma", "7").press(keys::save);
    EXPECT_EQ(form.text("kl_str"), "MARKT");
    EXPECT_EQ(stored("000001").kl_firma, 7);

    // Without the hook nothing new is written to the street, and the value from the save before
    // must hold.
    form.as<CustomerForm>().inSave = {};
    form.press(keys::edit).enter("kl_nam", "ZEGERS2").press(keys::save);
    EXPECT_EQ(form.text("kl_nam"), "ZEGERS2");
    EXPECT_EQ(form.text("kl_str"), "MARKT");
}

TEST_F(DataForm, TheMessageIconShowsOnlyWithTheServiceAndOpensItsWindow)
{
    tmqnavbar toolbar;
    // The toolbar gets a size and is shown, because visibility and the place of its buttons are
    // looked at below.
    toolbar.resize(1200, 48);
    toolbar.show();
    QAction* icon = toolbar.findChild<QAction*>("picEmail");
    EXPECT_FALSE(icon->isVisible());

    int shown = 0;
    setMessageServerOpener([&] { ++shown; });
    appl.messageserver = true;
    tmqnavbar::showUnreadMessages(true);
    EXPECT_EQ(icon->icon().name(), "mail-unread-new");
    // It shows in a refresh that also switches buttons on and off, and the toolbar makes room for it.
    const FormDriver form = customers();
    // Lets the pending layout take place before the geometry of the buttons is read.
    QCoreApplication::processEvents();
    const QWidget* iconButton = toolbar.widgetForAction(icon);
    EXPECT_TRUE(iconButton->isVisible());
    // The icon's button appears after the toolbar was laid out, so an overlap with Exit would show
    // that no room was made for it.
    EXPECT_FALSE(
        iconButton->geometry().intersects(toolbar.widgetForAction(toolbar.findChild<QAction*>("btExit"))->geometry()));
    EXPECT_EQ(enabledButtons(toolbar).join(' '), "GoFirst GoPrev New Edit Find Search delete Exit");
    int changes = 0;
    // An action signals a change when one of its properties gets another value, so the count stays
    // at zero if Refresh sets nothing new.
    for (QAction* action : toolbar.actions())
        QObject::connect(action, &QAction::changed, &toolbar, [&] { ++changes; });
    toolbar.Refresh();
    EXPECT_EQ(changes, 0) << "A refresh that changes nothing leaves every button as it is";
    icon->trigger();
    // The opener refers to the local shown, so it is taken out before that variable goes.
    setMessageServerOpener({});
    EXPECT_EQ(shown, 1);

    // With this message type the icon is hidden even though the message server is still on.
    sysvar._messagetype = 3;
    toolbar.Refresh();
    EXPECT_FALSE(icon->isVisible());
    // The icon image follows the unread state also while the icon is hidden.
    tmqnavbar::showUnreadMessages(false);
    EXPECT_EQ(icon->icon().name(), "mail-read");
}

TEST_F(DataForm, LettersAndImportsAreOfferedOnceTheirFormsExist)
{
    appl.allowimportexport = true;
    // The letter form is named here but not registered yet, so its line stays out of the menu, and
    // so does that for imports.
    const FormDriver form =
        customers({"000002"}, [](CustomerForm& made) { made.printing.wordautoform = FormRef(u"brief"); });
    EXPECT_THAT(form.press(keys::actions).menuLines(),
                testing::Each(testing::Not(testing::AnyOf("Word Automatisatie", "Import/Export"))));
    // Picks a line that ends this first form, so that the menu does not stay open.
    form.pickFromMenu("Afsluiten");

    // Stands in for both forms under their names, after which a newly opened customer form offers
    // the lines.
    for (const FormRef& name : {FormRef(u"brief"), FormRef(u"tmqImportExport")})
        standIn(name, [] { return adHoc([](tmqform& other) -> Layout { return other.okButton(); }); });
    const FormDriver again =
        customers({"000002"}, [](CustomerForm& made) { made.printing.wordautoform = FormRef(u"brief"); });
    onDialog("tmqimportexport", [](const FormDriver& import) {
        // The import form is told the table, its key field, the index and the counter of the form
        // it came from.
        EXPECT_EQ(import.form().parameters(), (FormArguments{"klpx", "kl_cod", "code", "KLT", "STANDAARD"}));
        // Changes the shown row behind the form's back, so the new name can appear only if the
        // form reads the record again after the dialog.
        Klpx imported = stored("000002");
        imported.kl_nam = "INGELEZEN";
        update(imported);
        import.close();
    });
    act(again, "Import/Export");
    EXPECT_EQ(again.text("kl_nam"), "INGELEZEN");
    act(again, "Word Automatisatie");
    // The letter is opened with the key of the record on the form.
    EXPECT_EQ(opened("brief").form().parameters(), FormArguments{"000002"});
}

// A proposed number is given back when the record is undone, whether its key was accepted or not.
// Opening an existing record leaves the counter alone, and a higher number typed by hand moves it
// up.
TEST_F(DataForm, TheKeyOfANewRecordMovesTheCounterOrGivesItsNumberBack)
{
    const FormDriver form = customers().press(keys::create);
    EXPECT_EQ(code(form), "000004");
    // While the key is being entered the other fields stay hidden.
    EXPECT_FALSE(form.isVisible("kl_nam"));
    user.answers = {Answer::Yes, Answer::Yes};
    EXPECT_EQ(code(form.press(keys::undo)), "000003");
    form.press(keys::create).type("\nWEG").press(keys::undo);
    EXPECT_EQ(lastNumber("KLT"), 3);

    // "1" is filled out to 000001. That customer exists, so it is opened for editing and locked
    // instead of a new one being made.
    form.press(keys::create).type("1\n");
    EXPECT_EQ(form.text("kl_nam"), "CLAES");
    EXPECT_TRUE(isLocked("000001"));
    EXPECT_EQ(lastNumber("KLT"), 3);

    // 200 lies above the counter's 3, so the counter follows and later numbers will not run into
    // it.
    form.type("CLAES BV").press(keys::save).press(keys::create).type("200\nNIEUW").press(keys::save);
    EXPECT_EQ(stored("000200").kl_datc, today());
    EXPECT_EQ(lastNumber("KLT"), 200);
    // The first undo came while the key was still open, the second after it was accepted. The save
    // of the existing record logs its former name, and the new one logs its creation.
    EXPECT_THAT(form.as<CustomerForm>().calls, ElementsAre("undone", "dropped 000004", "saved after CLAES", "created"));
}

TEST_F(DataForm, AfterASaveEveryControlShowsTheRecordAsStored)
{
    const FormDriver form = customers({}, [](CustomerForm& made) {
        // The stamp makes the stored record differ from what was typed: "03" becomes 3 and then
        // 13, and the street turns to capitals.
        made.stamp = [](Klpx& customer) {
            customer.kl_firma += 10;
            customer.kl_str = customer.kl_str.toUpper();
        };
    });
    form.press(keys::edit).enter("kl_nam", "AERTS BV").enter("kl_str", "kaai 1").enter("kl_firma", "03");
    form.press(keys::save);
    // What the save changed shows, and what it left shows as it was.
    EXPECT_EQ(form.text("kl_firma"), "13");
    EXPECT_EQ(form.text("kl_str"), "KAAI 1");
    EXPECT_EQ(form.text("kl_nam"), "AERTS BV");
    EXPECT_FALSE(form.isEditable("kl_nam"));

    // Typed over and taken back to the stored value, a field shows the stored value again.
    form.press(keys::edit).enter("kl_nam", "ANDERS");
    // The one queued answer agrees to dropping the change.
    user.answers = {Answer::Yes};
    form.press(keys::undo);
    EXPECT_EQ(form.text("kl_nam"), "AERTS BV");

    // A refused tick leaves the box as the record has it.
    form.as<CustomerForm>().exportRefused = true;
    // The tick is refused after it reached the record, so both the record and the box have to go
    // back.
    form.press(keys::edit).click("kl_export");
    EXPECT_EQ(form.text("kl_export"), "0");
    // With the refusal lifted the same click is accepted and saved, which shows that the box was
    // not left out of step.
    form.as<CustomerForm>().exportRefused = false;
    form.click("kl_export").press(keys::save);
    EXPECT_EQ(form.text("kl_export"), "1");
    EXPECT_TRUE(stored("000003").kl_export);
    EXPECT_THAT(user.messages, testing::Contains("Geen export"));
}

TEST_F(DataForm, ADeletedKeyIsRefusedAndADrawnOneIsPassedOver)
{
    Klpx gone = stored("000003");
    remove(gone);
    // The number 3 belonged to a customer that was deleted. It may not be used again, so the form
    // stays at entering a key.
    EXPECT_EQ(customers().press(keys::create).type("3\n").status(), FormStatus::KeyEntry);
    EXPECT_TRUE(user.messages.value(0).startsWith("Code geschrapt"));

    // Puts the counter back to 2, so the next number drawn is the deleted 3.
    RegisterKey("KLT", 2);
    const FormDriver drawn = customers({}, [](CustomerForm& form) { form.numbering.allowkeyinput = false; });
    // Without key input the number is drawn directly. The 3 is refused and the form goes back to
    // the last customer left, 000002; the draw still counts, so the second attempt gets 4.
    EXPECT_EQ(drawn.press(keys::create).status(), FormStatus::Browse);
    EXPECT_EQ(code(drawn), "000002");
    EXPECT_EQ(code(drawn.press(keys::create)), "000004");
}

TEST_F(DataForm, ANewRecordCanStartFromTheTemplateAndAChosenCounter)
{
    // The row with code 999999 is the pattern that copytemplate takes the values of a new record
    // from.
    Klpx pattern;
    pattern.kl_cod = "999999";
    pattern.kl_str = "KAAI";
    insert(pattern);
    // A second counter, standing at 500. The chooser returns its name, so the new customer becomes
    // 000501 and not 000004.
    RegisterKey("KL2", 500);
    registerForm(FormRef{u"kiezer"},
                 [] { return adHoc([](tmqform& chooser) -> Layout { return chooser.okButton(); }); });
    onDialog("kiezer", [](const FormDriver& chooser) { chooser.form().accept("KL2"); });

    const auto setUp = [](CustomerForm& form) {
        form.numbering.copytemplate = true;
        form.numbering.dbform = FormRef(u"kiezer");
    };
    customers({}, setUp).press(keys::create).type("\n").press(keys::save);
    EXPECT_EQ(stored("000501").kl_str, "KAAI");
}

TEST_F(DataForm, EveryRefusalKeepsTheInputAndTheLock)
{
    // The name goes through, but the "?" is refused by the field's own check, so the save stops at
    // the street.
    const FormDriver form = customers().press(keys::edit).type("ANDERS").click("kl_str").type("?").press(keys::save);
    form.enter("kl_str", "");
    // Makes the street obligatory on the open form, so that the empty text just entered is refused
    // for another reason.
    form.control("kl_str")._verplicht = true;
    // The refused save leaves the cursor in the street, so KAAI is typed there without a click.
    form.press(keys::save).type("KAAI");
    // "-1" refuses silently, so of these two the messages hold only the second.
    for (const char* refusal : {"-1", "Eerst bellen"}) {
        form.as<CustomerForm>().refusal = refusal;
        form.press(keys::save);
    }
    // No answers are queued, so neither the undo nor the close goes through, and the edit survives
    // both.
    form.press(keys::undo).close();
    EXPECT_THAT(user.messages.first(3), ElementsAre("Geen straat", "Verplicht veld niet ingevoerd", "Eerst bellen"));
    EXPECT_EQ(stored("000003").kl_nam, "AERTS");
    EXPECT_TRUE(isLocked("000003"));

    form.as<CustomerForm>().refusal.clear();
    form.press(keys::save);
    // Everything typed before the refusals is stored at last, and the lock that was held all along
    // is released.
    EXPECT_EQ(stored("000003").kl_nam + stored("000003").kl_str, "ANDERSKAAI");
    EXPECT_FALSE(isLocked("000003"));
}

TEST_F(DataForm, ARecordThatIsLockedOrGoneIsNotEditedNorIsItsNeighbour)
{
    const FormDriver form = customers({"000001"});
    {
        // Plays another user who holds the record. The lock ends with the block, so what follows
        // fails for another reason: the rows are gone.
        const Lock other(stored("000001"));
        act(form.press(keys::edit), "Schrappen");
    }
    user.answers = {Answer::Yes};
    // Deletes the row behind the form, which still shows it.
    Klpx gone = stored("000001");
    remove(gone);
    act(form, "Schrappen");
    gone = stored("000002");
    remove(gone);
    EXPECT_EQ(form.press(keys::edit).status(), FormStatus::Browse);

    const QString locked = "Record wordt gewijzigd door een andere gebruiker !";
    const QString deleted = "Dit record werd reeds door een andere gebruiker geschrapt";
    EXPECT_THAT(user.messages, ElementsAre(locked, locked, deleted, deleted));
    // 000003 is the only row left. It would be locked here if a refused edit had gone on to the
    // neighbour instead.
    EXPECT_FALSE(isLocked("000003"));
}

TEST_F(DataForm, DeleteHonoursItsAnswersAndReleasesTheLock)
{
    // With this setting a delete asks a second question, about the stock.
    const FormDriver form = customers({"000002"}, [](CustomerForm& made) { made.actions.voorraaddelupd = true; });
    // Used up in pairs: No stops the first delete at its first question; Yes and No delete without
    // touching the stock; Yes and Yes delete and restock.
    user.answers = {Answer::No, Answer::Yes, Answer::No, Answer::Yes, Answer::Yes};
    act(form, "Schrappen");
    EXPECT_FALSE(isLocked("000002"));
    act(form, "Schrappen");
    // After a delete the form shows the record that follows; after the delete of 000003, which has
    // none behind it, the one before.
    EXPECT_EQ(code(form), "000003");
    act(form, "Schrappen");
    EXPECT_EQ(code(form), "000001");
    // Called by the program with true, the delete asks nothing and leaves the stock alone.
    form.as<CustomerForm>().nvdelete(true);
    EXPECT_TRUE(form.as<CustomerForm>().nvtableempty());
    EXPECT_THAT(form.as<CustomerForm>().calls, ElementsAre("no stock", "restock", "no stock"));
}

TEST_F(DataForm, WithoutRightsNothingChanges)
{
    const FormDriver form = customers(
        {}, [](CustomerForm& made) { made.rights.allowadd = made.rights.allowedit = made.rights.allowdelete = false; });
    EXPECT_EQ(form.press(keys::create).press(keys::edit).status(), FormStatus::Browse);
    form.click(form.form().window()->findChild<QWidget*>("btdelete"));
    EXPECT_THAT(user.messages, ElementsAre(KiesTaal("_SYSTEEM.Geen rechten")));
    // The lines for adding, changing and deleting are left out, not merely refused.
    EXPECT_THAT(form.press(keys::actions).menuLines(), ElementsAre("Opzoeken", "Afsluiten"));
}

TEST_F(DataForm, ACopySkipsTakenNumbersAndAFailedOneLeavesNothing)
{
    // Puts the counter at 1 while 2 and 3 are in use, so the copy has to pass over both to reach
    // 4.
    RegisterKey("KLT", 1);
    const FormDriver form = customers({"000001"}, [](CustomerForm& made) { made.actions.allowcopy = true; });
    user.answers = {Answer::Yes, Answer::Yes};
    // Makes nvcopyview throw during the copy. The form must stay on its record, and the counter
    // must read 1 again.
    form.as<CustomerForm>().refusal = "Mislukt";
    act(form, "Copieren");
    EXPECT_EQ(code(form), "000001");
    EXPECT_EQ(lastNumber("KLT"), 1);

    form.as<CustomerForm>().refusal.clear();
    act(form, "Copieren");
    EXPECT_EQ(code(form), "000004");
    EXPECT_EQ(stored("000004").kl_nam, "CLAES");
}

TEST_F(DataForm, AConflictIsSettledByTheUser)
{
    const FormDriver form = customers();
    // Lets the form change name and street while another user changes the name, then saves. Only
    // the name conflicts, so the result, name and street as stored, tells for each field whose
    // value won.
    const auto clash = [&](const QString& theirs, const QString& mine, const Script& answer) {
        form.press(keys::edit).enter("kl_nam", mine).enter("kl_str", mine);
        Klpx other = stored("000003");
        other.kl_nam = theirs;
        update(other);
        // Has to be in place before the save, because the dialog opens within that key press.
        onDialog("tmqupdatecheck", answer);
        form.press(keys::save);
        return stored("000003").kl_nam + ' ' + stored("000003").kl_str;
    };
    EXPECT_EQ(clash("A", "B",
                    [](const FormDriver& dialog) {
                        dialog.snapshot("tmqupdatecheck");
                        dialog.type("\n");
                    }),
              "B B");
    // Reverting gives way on the name and keeps the user's own street.
    EXPECT_EQ(clash("C", "D", [](const FormDriver& dialog) { dialog.click("cmdRevert"); }), "C D");
    EXPECT_EQ(form.text("kl_nam"), "C");
    // Escape saves nothing: the street is still the D of the round before, and the form keeps F
    // for another try.
    EXPECT_EQ(clash("E", "F", [](const FormDriver& dialog) { dialog.press(Qt::Key_Escape); }), "E D");
    EXPECT_EQ(form.text("kl_nam"), "F");
}

TEST_F(DataForm, APlainFormSettlesAConflictAndSaysThatNothingIsSavedYet)
{
    Klpx mine = stored("000001");
    const FormDriver form = open(adHoc([&](tmqform& plain) {
        plain.bind(mine);
        // The button updates the record directly. That is no save of a data form that could be
        // repeated after the dialog, which is why the user is told to try again.
        return Column{plain.field("Naam", mine.kl_nam), plain.okButton([&] { update(mine); })};
    }));
    // Copied before anything is typed, so its old values agree with the stored row and its update
    // goes through.
    Klpx theirs = mine;
    theirs.kl_nam = "ZIJ";
    update(theirs);
    onDialog("tmqupdatecheck", [](const FormDriver& dialog) { dialog.type("\n"); });
    form.enter("kl_nam", "IK").click("btOk");
    EXPECT_THAT(user.messages, ElementsAre("De gegevens zijn nog niet bewaard. Probeer opnieuw."));
    // The conflict was settled in the dialog, so the same button now stores the name without
    // another question.
    form.click("btOk");
    EXPECT_EQ(stored("000001").kl_nam, "IK");
}

TEST_F(DataForm, AModalFormReturnsTheKeyThatWasSaved)
{
    // Looks at the result only once the form has closed, since a successful save is expected to
    // close a modal form by itself.
    const auto resultOf = [](const FormDriver& form, tmqform& closing) {
        return form.isOpen() ? Value() : closing.result();
    };
    // An empty key with the second argument true opens the form at once for a new record; the
    // returned key is the proposed number that was accepted.
    FormDriver form = customers({"", true});
    tmqform* modal = &form.form();
    EXPECT_EQ(resultOf(form.type("\nNIEUW").press(keys::save), *modal), Value("000004"));

    form = customers({"", true});
    modal = &form.form();
    user.answers = {Answer::Yes};
    // A modal form left without a record returns an empty key.
    EXPECT_EQ(resultOf(form.type("\n").press(keys::undo), *modal), Value(""));

    // "-1" in place of a key opens the form for search conditions. "lae" is found inside CLAES,
    // and choosing it in the search closes the form with that key.
    form = customers({"-1", true});
    modal = &form.form();
    EXPECT_EQ(form.title(), "Klanten (Geef de zoekvoorwaarden in)");
    onDialog("serklt", [](const FormDriver& search) { search.type("\n"); });
    EXPECT_EQ(resultOf(form.enter("kl_nam", "lae").press(keys::save), *modal), Value("000001"));
}

TEST_F(DataForm, AFilterIsEnteredInItsOwnFields)
{
    // Each row gives a field, what is typed, the key pressed with Ctrl to mark the kind of
    // condition, and the names that must be found. With G a text is looked for anywhere, in
    // capitals or not: "ae" finds CLAES and AERTS. A percent sign or a quote stands for itself,
    // while ? and * are wildcards. M with "claes" finds AERTS, which sorts before it; P with 2
    // finds firms 2 and 3.
    const struct {
        const char* field;
        const char* typed;
        Qt::Key mark;
        QStringList found;
    } cases[] = {{"kl_nam", "", Qt::Key_G, {"CLAES", "D'HONDT 5%", "AERTS"}},
                 {"kl_nam", "ae", Qt::Key_G, {"CLAES", "AERTS"}},
                 {"kl_nam", "d'h", Qt::Key_G, {"D'HONDT 5%"}},
                 {"kl_nam", "%", Qt::Key_G, {"D'HONDT 5%"}},
                 {"kl_nam", "c?a*s", Qt::Key_G, {"CLAES"}},
                 {"kl_nam", "' OR .T. OR '", Qt::Key_G, {}},
                 {"kl_nam", "claes", Qt::Key_M, {"AERTS"}},
                 {"kl_nam", "", Qt::Key_L, {}},
                 {"kl_firma", "2", Qt::Key_P, {"D'HONDT 5%", "AERTS"}},
                 {"kl_firma", "2", Qt::Key_G, {"D'HONDT 5%"}},
                 {"kl_datc", "01012020", Qt::Key_P, {}}};
    const FormDriver form = customers();
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.typed);
        form.press(keys::filter)
            .click(entry.field)
            .press(Qt::CTRL | Qt::Key_A)
            .type(entry.typed)
            .press(Qt::CTRL | entry.mark);
        if (entry.mark == Qt::Key_M)
            form.snapshot("filter-entry");
        expectSearchToOffer(entry.found);
        // Saving a filter opens the search, whose script cancels it; the form must then be back on
        // its record, ready for the next case.
        EXPECT_EQ(code(form.press(keys::save)), "000003");
    }
    EXPECT_EQ(form.press(keys::filter).press(keys::undo).status(), FormStatus::Browse);
    EXPECT_EQ(user.messages, QStringList());
}

TEST_F(DataForm, AListKeepsItsF4AndCanBeLeftOutOfAFilter)
{
    const FormDriver form = customers().press(keys::filter);
    // The list is declared with selectFirst, but in a filter it starts empty, as N would otherwise
    // limit the search unasked.
    EXPECT_EQ(form.text("kl_t"), "");
    form.control("kl_t").setFocus();
    EXPECT_EQ(form.type("f").text("kl_t"), "F");
    EXPECT_EQ(form.press(Qt::Key_Delete).text("kl_t"), "");

    // The open popup belongs to this list, so the key went to the control and not to the form.
    form.press(Qt::Key_F4);
    ASSERT_TRUE(QApplication::activePopupWidget());
    EXPECT_EQ(QApplication::activePopupWidget()->parent(), form.control("kl_t").widget());
}

TEST_F(DataForm, TheGenericFilterFormNarrowsTheSearch)
{
    registerFilterForm(forms::filtklant, Klpx::lookup->table());
    const FormDriver form = customers({}, [](CustomerForm& made) { made.searching.filtform = forms::filtklant; });
    // Leaving the filter form drops the filter, and no search is scripted for this round.
    onDialog("filtklant", [](const FormDriver& filter) { filter.press(Qt::Key_Escape); });
    form.press(keys::filter);

    onDialog("filtklant", [](const FormDriver& filter) {
        filter.choose("veld1", "Naam").enter("waarde1", "ae");
        // "x" is no number for the firm, so the focus stays in the value until the 2 below
        // replaces it.
        filter.choose("veld2", "Firma").choose("voorwaarde2", "vanaf").enter("waarde2", "x");
        EXPECT_EQ(filter.focus(), "waarde2");
        filter.enter("waarde2", "2").snapshot("filter-form");
        filter.click("btOk");
    });
    // "ae" alone would give CLAES and AERTS; a firm from 2 up leaves AERTS, with firm 3.
    expectSearchToOffer({"AERTS"});
    form.press(keys::filter);
}

TEST_F(DataForm, AKeyCanBeTypedStraightOntoTheForm)
{
    registerQuickSearch(
        forms::klweeg_search2,
        {.index = Klpx::code, .search_searchfields = {&Klpx::kl_nam}, .columns = {column(&Klpx::kl_nam)}});
    const FormDriver form = customers({}, [](CustomerForm& made) { made.direct_search.enable = true; });
    // The title shows what has been typed so far: "12" less the last character is "1", which Enter
    // then looks up as 000001.
    EXPECT_EQ(form.type("12").press(Qt::Key_Backspace).title(), "Klanten (1)");
    EXPECT_EQ(code(form.type("\n")), "000001");
    EXPECT_EQ(form.title(), "Klanten");

    onDialog("klweeg_search2", [](const FormDriver& search) { search.type("\n"); });
    // "hondt" is no code, so it goes to the quick search, which finds D'HONDT by name. Without a
    // search form, as below, the title reports that nothing was found.
    EXPECT_EQ(code(form.type("hondt\n")), "000002");
    form.as<CustomerForm>().direct_search.searchform = {};
    EXPECT_EQ(form.type("77\n").title(), "Klanten (record niet gevonden)");
}

TEST_F(DataForm, ANewDocumentIsOfferedForPrinting)
{
    QString filter;
    registerForm(FormRef{u"afdruk"}, [&] {
        // Kept at the moment when the print form is made, because the program empties printfilter
        // again afterwards.
        filter = appl.printfilter;
        return adHoc([](tmqform& print) -> Layout { return print.okButton(); });
    });
    // Returns what the open print form was given and closes it, so that the next check starts
    // without one. "nothing" stands for no print form at all.
    const auto printed = [&] {
        tmqform* print = findOpenForm(FormRef{u"afdruk"});
        const FormArguments arguments = print ? print->parameters() : FormArguments{"nothing"};
        if (print)
            print->nvexit();
        return arguments;
    };
    const FormDriver form = customers({}, [](CustomerForm& made) {
        made.printing.afdform = FormRef(u"afdruk");
        made.printing.autoprint = made.printing.printdoc = true;
    });
    form.press(keys::edit).press(keys::save);
    // Saving an existing record offers no print; the new one that follows does, and passes its
    // key.
    EXPECT_EQ(printed(), FormArguments{"nothing"});
    form.press(keys::create).type("\n").press(keys::save);
    EXPECT_EQ(printed(), FormArguments{"000004"});

    form.as<CustomerForm>().printing.eersteknop = 1;
    form.press(keys::create).type("\n").press(keys::save);
    EXPECT_EQ(printed(), (FormArguments{"000005", true}));

    form.as<CustomerForm>().actions.allowprintfilter = true;
    // From a filter no key is given: the condition reaches the print through printfilter instead.
    act(form.press(keys::filter).enter("kl_firma", "2"), "Afdrukken");
    EXPECT_EQ(printed(), FormArguments());
    EXPECT_EQ(filter, "kl_firma == 2");
    EXPECT_EQ(appl.printfilter, "");
}

/// Customers over two pages, with a button for the record looked at and a group that shows only for a firm.
class PagedCustomerForm final : public tmqdataform {
public:
    PagedCustomerForm() : tmqdataform("Klanten", Klpx::lookup) { searching.filtform = {}; }

    // Counts how often the street's change handler ran. The handler adds one and then compares
    // with zero, so it accepts each change.
    int streetChanges = 0;

private:
    Klpx& r = bind<Klpx>();

    Layout layout() override
    {
        return Column{
            masterKey("Code", r.kl_cod),
            Pages{Page{"Een", field("Naam", r.kl_nam)},
                  Page{"Twee", field("Straat", r.kl_str).changed([this] { return ++streetChanges > 0; }),
                       button("Afdrukken", [] {}).editableIn(FormStatus::Browse),
                       Group{"Firma", field("Nummer", r.kl_firma).visibleWhen([this] { return r.kl_firma > 1; })}}}};
    }

    bool beforesave() override
    {
        // Changes the street in the save, which a page that is not in front has no way of having
        // shown.
        r.kl_str = r.kl_str.toUpper();
        return true;
    }
};

TEST_F(DataForm, APageBehindShowsAfterASaveWhatItWouldHaveShownInFront)
{
    // Sums up the second page in four words: the street's text, whether it can be typed in,
    // whether the button works while browsing, and whether the group shows.
    const auto shown = [](const FormDriver& form) {
        const auto* street = qobject_cast<const QLineEdit*>(form.control("kl_str").focusWidget());
        return QStringList{form.text("kl_str"), street->isReadOnly() ? "read-only" : "editable",
                           form.control("Afdrukken").widget()->isEnabled() ? "enabled" : "disabled",
                           form.isVisible("Firma") ? "firm" : "no firm"};
    };
    const FormDriver form = open(std::make_unique<PagedCustomerForm>());
    // The first customer has firm 1, and the group asks for more than 1, so it stays hidden.
    form.press(keys::first).press(keys::edit).click("Twee");
    EXPECT_THAT(shown(form), ElementsAre("", "editable", "disabled", "no firm"));
    // The save is made with the first page in front, so the street's capitals and its read-only
    // state have to be caught up with later.
    form.enter("kl_str", "kaai 1").click("Een").enter("kl_nam", "CLAES BV").press(keys::save);
    EXPECT_FALSE(form.control("kl_str").widget()->isVisible());
    form.click("Twee");
    EXPECT_THAT(shown(form), ElementsAre("KAAI 1", "read-only", "enabled", "no firm"));

    // The second customer has firm 2, so the same page must now show the group and an empty
    // street.
    form.press(keys::next).click("Een");
    EXPECT_THAT(shown(form.click("Twee")), ElementsAre("", "read-only", "enabled", "firm"));
    // An edit and save that change nothing must leave the page behind in the same state as well.
    form.click("Een").press(keys::edit).press(keys::save).click("Twee");
    EXPECT_THAT(shown(form), ElementsAre("", "read-only", "enabled", "firm"));
    form.press(keys::previous);
    EXPECT_THAT(shown(form), ElementsAre("KAAI 1", "read-only", "enabled", "no firm"));
}

// A field on a page behind, whose value was not shown while records were looked at, counts as changed only where it
// differs from the record that is edited.
TEST_F(DataForm, AFieldOnAPageBehindChangesFromTheValueOfTheRecordEdited)
{
    const FormDriver form = open(std::make_unique<PagedCustomerForm>());
    // A reference, so the later checks see the handler's count go up.
    const int& changes = form.as<PagedCustomerForm>().streetChanges;
    form.press(keys::first).press(keys::edit).click("Twee").enter("kl_str", "kaai 1").click("Een").press(keys::save);
    ASSERT_EQ(changes, 1);
    // Moves between records while the street's page is behind, and ends on 000002, whose street is
    // empty.
    form.press(keys::next).press(keys::previous).press(keys::next).press(keys::edit).click("Twee");
    // Empty equals the street of 000002, so this is no change, even if the box last held the KAAI
    // 1 of another record.
    form.enter("kl_str", "").click("Een");
    EXPECT_EQ(changes, 1);
    form.click("Twee").enter("kl_str", "KAAI 1").click("Een");
    EXPECT_EQ(changes, 2);
    form.press(keys::save).press(keys::previous).click("Twee");
    EXPECT_EQ(form.text("kl_str"), "KAAI 1");
}

// A value that a save changed on a page behind shows as it would have shown in front: what the user clicks into there
// is his to correct, not a value that the program filled in for him to type over.
TEST_F(DataForm, AValueThatASaveChangedBehindAPageIsCorrectedWhereItIsClicked)
{
    const FormDriver form = open(std::make_unique<PagedCustomerForm>());
    form.press(keys::first).press(keys::edit).click("Twee").enter("kl_str", "kaai 1").click("Een").press(keys::save);
    form.press(keys::edit).click("Twee");
    ASSERT_EQ(form.text("kl_str"), "KAAI 1");
    // Had the click selected the whole value, the X would have replaced it and stood alone.
    EXPECT_NE(form.click("kl_str").type("X").text("kl_str"), "X");
}

/// Weighings with the second part that an edition adds.
class TwoTableForm final : public tmqdataform {
public:
    TwoTableForm()
        : tmqdataform("Weging", Lookup{.mainindex = Weeg::code},
                      {.numbering = {.bestandscode = "WGN", .allowkeyinput = false}, .actions = {.allowcopy = true}})
    {
    }

private:
    Weeg& r = bind<Weeg>();
    // The second record that goes with r. Its field stands first in the layout, so what is typed
    // after opening lands in the second table.
    Olvaq_weeg_orders& grain = bindTable2<Olvaq_weeg_orders>();

    Layout layout() override { return Column{field("Silo", grain.wg_silo_olvaq), field("Code", r.wg_code).readOnly()}; }
};

TEST_F(DataForm, ASecondTableIsSavedFilteredCopiedAndDeletedWithTheFirst)
{
    const FormDriver form = open(std::make_unique<TwoTableForm>());
    form.press(keys::create).type("NOORD").press(keys::save);
    EXPECT_EQ(find(Olvaq_weeg_orders::code, "1").value().wg_silo_olvaq, "NOORD");
    // Copies without asking, which gives record 2 with a second part of its own. The edit then
    // changes that part from NOORD to ZUID.
    form.as<TwoTableForm>().nvcopy(true);
    form.press(keys::edit).type("ZUID").press(keys::save);

    onDialog("weeg_search", [](const FormDriver& search) {
        // The condition is on a field of the second table and must still select in the first:
        // "oor" occurs in NOORD and not in ZUID.
        EXPECT_EQ(GridDriver(search).texts(), QStringList{"1"});
        search.type("\n");
    });
    form.press(keys::filter).type("oor").press(keys::save);
    form.as<TwoTableForm>().nvdelete(true);
    // Record 1 took its second part with it, and the part of record 2 is the one that is left.
    EXPECT_EQ(Cursor<Olvaq_weeg_orders>().count(), 1);

    // Leaves record 2 without its second part, so it can still be looked at but no longer be
    // edited.
    eraseTable(Olvaq_weeg_orders::staticTable());
    EXPECT_EQ(form.press(keys::edit).status(), FormStatus::Browse);
    EXPECT_THAT(user.messages, ElementsAre("Deel van het record werd niet teruggevonden"));
}

/// Delivery addresses, whose key is a customer and a number.
class GroupedForm final : public tmqdataform {
public:
    GroupedForm() : tmqdataform("Adressen", F_kapx::adres) {}

private:
    F_kapx& r = bind<F_kapx>();

    Layout layout() override
    {
        // The customer is half of the key, so it can be changed while the key is being entered and
        // not after that.
        return Column{field("Klant", r.ka_ref).editableIn(FormStatus::KeyEntry), masterKey("Lijn", r.ka_cod),
                      field("Naam", r.ka_nam)};
    }
};

TEST_F(DataForm, AKeyWithAGroupNeedsThatGroup)
{
    const FormDriver form = open(std::make_unique<GroupedForm>()).press(keys::create).type("7\n");
    EXPECT_THAT(user.messages, testing::Contains("Groepscode mag niet leeg gelaten worden"));
    // The same number 7 is used for two customers, which is allowed because the group makes the
    // keys differ.
    form.enter("ka_ref", "K1").type("7\nEERSTE").press(keys::save);
    form.press(keys::create).enter("ka_ref", "K2").type("7\nTWEEDE").press(keys::save);
    // A full key is the group filled out to six characters and then the number: K1, four spaces
    // and 7.
    form.form().goTo("K1    7", false);
    EXPECT_EQ(form.text("ka_nam"), "EERSTE");

    // The number would now be drawn at once, leaving no moment to enter the group, so the record
    // cannot begin and the counter must be back at 3.
    form.as<GroupedForm>().numbering.bestandscode = "KLT";
    form.as<GroupedForm>().numbering.allowkeyinput = false;
    EXPECT_EQ(form.press(keys::create).status(), FormStatus::Browse);
    EXPECT_EQ(lastNumber("KLT"), 3) << "The number of a record that never began goes back";
}

} // namespace
} // namespace quendral
