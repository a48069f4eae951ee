/*
 * Tests how a weighing is declared to an outside program by way of files. The export fills a
 * template from the weighing, writes the request into the Export folder, runs a script and reads
 * the number or the refusal from the result file. The fixture puts a small shell script in the
 * program's place that writes a prepared answer, so a test can check both the request and how the
 * answer is read. The last test needs no script: it looks up who is declared and under which
 * identifiers.
 */
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "schema/klpx.h"
#include "schema/praanv.h"
#include "schema/vedizizu.h"
#include "schema/weeg.h"
#include "support/db/rows.h"
#include "support/lib/dossier_test.h"
#include "weighing/rules/outside/vedizizu.h"

namespace quendral {
namespace {

struct DeclarationTest : DossierTest {
    DeclarationTest()
    {
        sysvar.vedizizu_path = "Export";
        // The template writes @plaat@ for Plaat and @klant@ for klantnaam, and both must be found.
        // The single @ in the mail address has to stay as it is.
        appl.tVediZizu = {{"Plaat", "wg_nrplaat"}, {"klantnaam", "wg_klnam"}, {"cmr", "wg_cmr"}, {"netto", "wg_netto"}};
        useTemplate("<a p=\"@plaat@\" k=\"@klant@\"/>\r\n<cmr>@cmr@</cmr>\r\n<m>a@b.be</m>\r\n");
    }

    void useTemplate(const QByteArray& text) { dossier.writeFile("fostapi2/livcol_template.xml", text); }
    void answerWith(const QByteArray& answer, const QString& program = "fostrun.bat")
    {
        // The relative path works when the script is started in its own folder. An empty answer
        // gives a script that writes no result. The answer stands between single quotes, so it
        // cannot contain one itself.
        const QByteArray script =
            "#!/bin/sh\n" + (answer.isEmpty() ? "" : "echo '" + answer + "' > ../Export/LIVCOL_result.xml\n");
        QFile::setPermissions(dossier.writeFile("fostapi2/" + program, script),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The plate is itself a placeholder, and the name needs escaping: é becomes &#233; and &
    // becomes &amp;.
    Weeg wg = recordOf<Weeg>({{"wg_soort", 1},
                              {"wg_prod", "PMD"},
                              {"wg_klt", "000001"},
                              {"wg_nrplaat", "@cmr@"},
                              {"wg_klnam", "André & <Zn>"}});
};

TEST_F(DeclarationTest, ValuesAreEscapedAndNotScannedAgain)
{
    answerWith(R"(<r Result="SUCCESS" LivColBonNr="AB123"/>)");
    EXPECT_EQ(vediZizuExport(wg), "ab123");
    // The plate's @cmr@ is left alone, while the template's own cmr line is gone because the
    // weighing has no value for it.
    EXPECT_EQ(readFile(appl.path("Export/livcol_export.xml")),
              "<a p=\"@cmr@\" k=\"Andr&#233; &amp; &lt;Zn&gt;\"/>\r\n<m>a@b.be</m>\r\n");
    EXPECT_EQ(user.messages, QStringList());
    EXPECT_TRUE(QFile::exists(appl.path("Export/historiek/livcol_result_20260310_09_30_00.xml")));
    EXPECT_FALSE(QFile::exists(appl.path("Export/livcol_result.xml")));

    // This answer is not XML and is written in small letters, so reading depends on the attribute
    // names and not on a valid document. Kind 2 runs the other script.
    answerWith(R"(result="success" livcolbonnr="9")", "fostrun_afvoer.bat");
    wg.wg_soort = 2;
    EXPECT_EQ(vediZizuExport(wg), "9");
    // Two exports leave two history files each.
    EXPECT_EQ(filesIn(appl.path("Export/historiek")).size(), 4);
}

TEST_F(DeclarationTest, EveryOtherAnswerIsExplained)
{
    // A refusal gives -1 with the error code as message, or a standard text if there is no code.
    // Success without a number, and no result at all, both give an empty number.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {R"(result="error" <error code="Te Laat">)", "-1", "te laat"},
        {R"(result="error")", "-1", "Bon geweigerd"},
        {R"(result="success")", "", "Vedizizu : resultaatbestand ongeldig"},
        {"", "", "Vedizizu : geen resultaatbestand ontvangen"},
    };
    for (const auto& [answer, number, message] : cases) {
        // A result left from an earlier run must not pass for the new answer; if it did, the
        // number would be "old".
        dossier.writeFile("Export/livcol_result.xml", R"(result="success" livcolbonnr="old")");
        answerWith(answer);
        // Waiting 0 ms keeps the case without a result from holding up the test.
        EXPECT_EQ(vediZizuExport(wg, 0ms), number);
        EXPECT_EQ(std::exchange(user.messages, {}), QStringList{message});
    }
}

TEST_F(DeclarationTest, ARequestWithAnErrorIsNotSent)
{
    // The script would answer with success, so an empty number shows that the export stopped
    // before using it.
    answerWith(R"(result="success" livcolbonnr="1")");
    for (const auto& [line, reason] :
         {std::pair{"@geen@", "ERROR : Expression not found geen"}, {"@netto@", "ERROR in Expression netto"}}) {
        useTemplate(line);
        EXPECT_EQ(vediZizuExport(wg), "");
        EXPECT_TRUE(user.messages.last().startsWith(reason)) << user.messages.last().toStdString();
        EXPECT_FALSE(QFile::exists(appl.path("Export/livcol_export.xml")));
    }
}

TEST_F(DeclarationTest, WhoIsDeclaredUnderWhichIdentifiers)
{
    addRow<Praanv>({{"av_code", "PMD"}, {"av_vedizizu", "P1"}});
    // The product has an identifier but the customer does not yet; both are needed.
    EXPECT_FALSE(isVediZizuWeeg(wg));
    addRow<Klpx>({{"kl_cod", "000001"}, {"kl_vedizizu", "0000000042"}});
    EXPECT_TRUE(isVediZizuWeeg(wg));

    addRow<Vedizizu>({{"fp_code", "1"},
                      {"fp_klant", "000001"},
                      {"fp_herkomst", "H"},
                      {"fp_transporteur", "T"},
                      {"fp_senderid", "11"}});
    addRow<Vedizizu>({{"fp_code", "2"},
                      {"fp_bestemming", "B"},
                      {"fp_transporteur", "T"},
                      {"fp_produkt_afvoer", "PMD"},
                      {"fp_receiverid", "22"}});
    sysvar.qernaklavaf = true;
    EXPECT_EQ(fostplusinfo("000001", "H", FostPlusId::Party), "0000000042");
    EXPECT_EQ(fostplusinfo("000001", "X", FostPlusId::Party), "");
    // Origin H leaves just the first flow. Without it, transporter T fits both, and an ambiguous
    // match gives nothing.
    EXPECT_EQ(fostplusinfo2("", "T", "H", "", FostPlusId::Sender, ""), "11");
    EXPECT_EQ(fostplusinfo2("", "T", "", "", FostPlusId::Sender, ""), "") << "two flows match";
    // The receiver is found by destination and product, even though the transporter is not the T
    // of that row.
    EXPECT_EQ(fostplusinfo2("", "OTHER", "", "B", FostPlusId::Receiver, "PMD"), "22");
}

} // namespace

} // namespace quendral
