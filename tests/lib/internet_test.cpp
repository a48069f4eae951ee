/*
 * Checks that a failed download returns the given path and leaves the old picture intact, and that
 * mail without a server reports failure.
 */
#include "lib/appl/appl.h"
#include "lib/mail/internet.h"
#include "platform/base/files.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

struct InternetTest : DossierTest {};

TEST_F(InternetTest, APictureThatCannotBeFetchedLeavesTheFileAndAMailWithoutServerIsNotSent)
{
    const QString file = dossier.homePath("foto.jpg");
    replaceFile(file, "the one before");
    // Port 1 on the local machine is expected to refuse the connection.
    EXPECT_EQ(Get_Web_Foto("http://127.0.0.1:1/foto.jpg", file), file);
    EXPECT_EQ(readFile(file), "the one before");

    appl.web_smtpserver.clear();
    EXPECT_FALSE(Email_verzenden("kantoor@example.be", "Onderwerp", "Tekst"));
}

} // namespace
} // namespace quendral
