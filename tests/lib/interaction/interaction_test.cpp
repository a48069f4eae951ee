#include "lib/appl/appl.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/progress.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

struct InteractionTest : DossierTest {};

TEST_F(InteractionTest, MessagesGetTheirDefaults)
{
    // Kind 0 gets an OK button and the default caption, and a carriage return becomes a line feed.
    // Kind 9 and the debug message are never shown, so one message is recorded.
    EXPECT_EQ(Dsp_Message("een\rtwee", MessageKind(0)), Answer::Ok);
    EXPECT_EQ(Dsp_Message("nooit", MessageKind(9)), Answer::None);
    DSP_Debug("nooit");
    EXPECT_EQ(user.messages, QStringList{"een\ntwee"});
    EXPECT_EQ(user.captions, QStringList{"TMQ"});
    EXPECT_FALSE(confirm("Zeker ?"));
}

TEST_F(InteractionTest, NothingWaitsInsideATransaction)
{
    // A waiting message would hold the transaction open until someone answers, so it throws, while
    // a notice needs no answer and passes.
    EXPECT_THROW(transaction([] { Dsp_Message("wacht"); }), std::logic_error);
    transaction([] { inform("terloops"); });
    EXPECT_EQ(user.notices, QStringList{"terloops"});
    EXPECT_TRUE(user.messages.isEmpty());
}

TEST_F(InteractionTest, WithoutAScreenQuestionsAreDeclined)
{
    setUserInterface(nullptr);
    // Even a question whose default is yes counts as declined when nobody can answer it.
    EXPECT_FALSE(confirm("Alles wissen ?", MessageKind::QuestionYes));
}

TEST_F(InteractionTest, PromptsAndProgress)
{
    user.inputs = {" 12 "};
    user.files = {"/a", "/b"};
    user.cancelAtStep = 2;
    EXPECT_EQ(tmqInputBox("Input", "Aantal"), "12");
    EXPECT_EQ(xGetFile({}, "Tekst;*.txt|Alles;*", FileChoice::OpenSeveral), "/a,/b");
    EXPECT_EQ(user.fileFilters, (QStringList{"Tekst (*.txt)", "Alles (*)"}));
    Progress progress("Bezig", 3);
    EXPECT_TRUE(progress.step());
    EXPECT_FALSE(progress.step());
}

TEST_F(InteractionTest, ACaughtErrorIsShownInTheUsersLanguage)
{
    appl.taal = "F";
    EXPECT_FALSE(reportingErrors([] { throw Error("Onbekend"); }, "Export"));
    EXPECT_EQ(user.messages, QStringList{"Export\nInconnu"});

    const QStringList lines = tryErrorMessage(std::system_error(13, std::generic_category())).split('\r');
    EXPECT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[1], "  Error:         13");
}

TEST_F(InteractionTest, DoFormOpensAFormOrMovesTheOpenOne)
{
    DoForm(FormRef{u"Klanten"}, {.code = "000001", .edit = true});
    EXPECT_EQ(forms.arguments, (FormArguments{"000001", false, false}));
    // Form names match regardless of case. This call finds the form open and carries no code, so
    // it adds nothing to the calls; the next one moves it to 000002.
    DoForm(FormRef{u"KLANTEN"});
    DoForm(FormRef{u"klanten"}, {.code = "000002", .edit = true});
    EXPECT_EQ(forms.calls, (QStringList{"open klanten", "edit klanten 000002"}));
}

TEST_F(InteractionTest, DoFormReopensADocumentUnlessItIsBeingEdited)
{
    DoForm(FormRef{u"factuur"});
    DoForm(FormRef{u"factuur"}, {.code = "00000012", .documentKind = "K", .print = true, .close = true});
    // While the document is being edited, the request for 00000013 is dropped, so the arguments of
    // the call before remain.
    forms.editing = true;
    DoForm(FormRef{u"factuur"}, {.code = "00000013", .documentKind = "F"});
    EXPECT_EQ(forms.arguments, (FormArguments{"K", "00000012", true, true}));
}

} // namespace
} // namespace quendral
