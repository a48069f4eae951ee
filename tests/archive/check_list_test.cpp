#include "archive/form_names.h"
#include "lib/appl/appl.h"
#include "lib/archive/archive_log.h"
#include "platform/base/clock.h"
#include "support/archive/archive_test.h"

namespace quendral {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct CheckList : ArchiveTest {};

TEST_F(CheckList, LoggedDocumentsThatTheArchiveLacksArePrinted)
{
    const QString filed = Update_Archief_Log("LVB", "1", "000001", Date(2026, 3, 1), "", Decimal(0));
    const QString lost = Update_Archief_Log("RTB", "2", "000002", Date(2026, 3, 2), "", Decimal(0));
    const QString later = Update_Archief_Log("VKF", "3", "000001", Date(2026, 3, 9), "", Decimal(0));
    fileDocument(1, filed + ".pdf", "");

    clock.setNow(DateTime(Date(2026, 3, 5), 12, 0));
    user.answers = {Answer::Yes};
    open(forms::digitaal_archief_controlelijst.name()).click("btOk");
    ASSERT_THAT(user.messages, ElementsAre("Volgende docuemten werden niet terug gevonden : '" + lost + "'"));
    EXPECT_THAT(desk.lastLines().join("\n").toStdString(), HasSubstr("Ongekend"));
    EXPECT_THAT(desk.lastLines().join("\n").toStdString(), HasSubstr(lost.toStdString()));
    EXPECT_THAT(desk.lastLines().join("\n").toStdString(), testing::Not(HasSubstr(later.toStdString())));

    user.messages.clear();
    user.answers = {Answer::No};
    const FormDriver form = open(forms::digitaal_archief_controlelijst.name());
    form.enter("sel_datumvan", "").click("btOk");
    EXPECT_THAT(user.messages.value(0).toStdString(), HasSubstr(later.toStdString()));
    EXPECT_TRUE(form.isOpen());
}

TEST_F(CheckList, TheFrenchListNamesTheKindsOfDocumentInFrench)
{
    Update_Archief_Log("LVB", "1", "000001", today(), "", Decimal(0));
    appl.taal = "F";
    user.answers = {Answer::Yes};
    open(forms::digitaal_archief_controlelijst.name()).click("btOk");
    const std::string shown = desk.lastLines().join("\n").toStdString();
    EXPECT_THAT(shown, HasSubstr("Bon de livraison"));
    EXPECT_THAT(shown, testing::Not(HasSubstr("Leveringsbon")));
}

TEST_F(CheckList, APrintedDocumentIsFoundUnderItsLoggedNameAndSoIsOneFiledInLowerCase)
{
    archiveCode("LST");
    const QString printed = Update_Archief_Log("LVB", "00000001", "000001", today(), "", Decimal(0));
    const QString before = Update_Archief_Log("LVB", "00000002", "000001", today(), "", Decimal(0));
    const QString lost = Update_Archief_Log("LVB", "00000003", "000001", today(), "", Decimal(0));
    const FormDriver list = open("vehicles");
    list.as<VehicleList>().archiveName = printed + ".pdf";
    list.click("btOk");
    ASSERT_EQ(serviceRound(), 1);
    fileDocument(10, before.toLower() + ".pdf", ""); // as the drop named them once

    user.answers = {Answer::Yes};
    open(forms::digitaal_archief_controlelijst.name()).click("btOk");
    EXPECT_THAT(user.messages, ElementsAre("Volgende docuemten werden niet terug gevonden : '" + lost + "'"));
    const std::string shown = desk.lastLines().join("\n").toStdString();
    EXPECT_THAT(shown, HasSubstr(lost.toStdString()));
    EXPECT_THAT(shown, testing::Not(HasSubstr(printed.toStdString())));
    EXPECT_THAT(shown, testing::Not(HasSubstr(before.toStdString())));
}

} // namespace
} // namespace quendral
