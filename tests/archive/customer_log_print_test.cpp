#include "archive/form_names.h"
#include "platform/db/data.h"
#include "schema/klant_log.h"
#include "support/archive/archive_test.h"

namespace quendral {
namespace {

using testing::ElementsAre;

struct CustomerLogPrint : ArchiveTest {
    static void logLine(const QString& customer, const QString& line, const QString& type, const Date& date,
                        const QString& text)
    {
        Klant_log kl;
        kl.kl_klant = customer;
        kl.kl_det = line;
        kl.kl_type = type;
        kl.kl_datum = date;
        kl.kl_oms = text;
        insert(kl);
    }
};

TEST_F(CustomerLogPrint, PrintsTheCustomersLinesOfTheChosenTypeOldestFirst)
{
    logLine("000001", "000020", "B", Date(2026, 3, 5), "Brief offerte");
    logLine("000001", "000040", "F", Date(2026, 3, 1), "Telefoon levering");
    logLine("000002", "000020", "B", Date(2026, 3, 2), "Andere klant");

    open(forms::klanten_log_print.name(), {"000001"}).click("btOk");
    const QString all = desk.lastLines().join("\n");
    EXPECT_LT(all.indexOf("Telefoon levering"), all.indexOf("Brief offerte"));
    EXPECT_FALSE(all.contains("Andere klant"));

    open(forms::klanten_log_print.name(), {"000001"}).choose("sel_type", "Brief").click("btOk");
    EXPECT_FALSE(desk.lastLines().join("\n").contains("Telefoon levering"));
    EXPECT_TRUE(desk.lastLines().join("\n").contains("Brief offerte"));

    const FormDriver none = open(forms::klanten_log_print.name(), {"000001"});
    none.choose("sel_type", "Bezoek").click("btOk");
    EXPECT_FALSE(user.messages.isEmpty()) << "no rows of that type";
}

} // namespace
} // namespace quendral
