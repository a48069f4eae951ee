/*
 * Checks how report sources are parsed, written back and found on disk. The first two tests work
 * on text alone: one on the place and words of a mistake, the other on a round trip through
 * `parseReport` and `reportSource`. The fixture tests build a small dossier with a user folder and
 * a shipped folder, then follow a name through lookup, inclusion and copying.
 */
#include "platform/base/files.h"
#include "platform/report/definition/report_files.h"

#include <QTemporaryDir>

namespace quendral {
namespace {

using namespace testing;

struct ReportFilesTest : Test {
    QString put(const QString& name, const QByteArray& text)
    {
        // `name` may hold a subfolder, as in `USER/tarras.report`, which must exist before the
        // file can be written.
        makeFolder(QFileInfo(dossier.filePath(name)).path());
        replaceFile(dossier.filePath(name), text);
        return dossier.filePath(name);
    }

    QTemporaryDir dossier;
    // The order is the search order: a file in USER wins over one of the same name in REPORTS.
    // `dossier` has to be declared first, as these paths are made from it.
    QStringList folders{dossier.filePath("USER"), dossier.filePath("REPORTS")};
};

TEST(ReportDefinitionTest, AMistakeNamesItsFileAndLine)
{
    // An empty message checks only the file and line, leaving the wording open.
    const std::pair<const char*, const char*> cases[]{{"colum a", "colum is hier onbekend"},
                                                      {"column a bolt", "bolt is hier onbekend"},
                                                      {"column a width=wide", "wide is geen getal"},
                                                      {"column a colour=#12", "#12 is geen kleur"},
                                                      {"column (a +)", ""},
                                                      {"column (NOSUCH(a))", ""},
                                                      {"column (a + (b)", "( wordt niet gesloten"},
                                                      {"column \"a {b} c\" sum", "sum is hier onbekend"},
                                                      {"title \"Lijst", "\" wordt niet gesloten"},
                                                      {"title \"Lijst {a\"", "{ wordt niet gesloten"},
                                                      {"title \"a\" \"b\"", "b is hier onbekend"},
                                                      {"text 0 0 10 5 a", "Hiervoor moet een regel met band staan"},
                                                      {"band groupfooter 5", "Hiervoor moet een regel met group staan"},
                                                      {"band detail", "Er ontbreekt een waarde"},
                                                      {"page across=0", "0 is geen getal van 1 tot 50"},
                                                      {"without a", "a is hier onbekend"},
                                                      {"include nothing", "Het rapport nothing bestaat niet"}};
    for (const auto& [line, message] : cases) {
        EXPECT_THAT([line = line] { parseReport(QString("# A list\r\npage \\\r\n A5\r\n") + line, "/x/lijst.report"); },
                    ThrowsMessage<ReportError>(StartsWith(std::string("/x/lijst.report, regel 4: ") + message)))
            << line;
    }
}

TEST(ReportDefinitionTest, ReadsBackWhatItWrites)
{
    const ReportDefinition definition = parseReport(R"x(
        title "Bon \"{nr}\" \\ {{x}"
        detail (a == ')')
        page A5 landscape left=7.5 font="DejaVu Sans" across=2 gap=3
        let ton (netto / 1000)
        band summary 12 bottom over=btw
          box 0 0 50 10 fill=#eeeeee pen=0 grow
        group klant newpage when=(x > 1)
        band groupfooter 6 pageafter
          text 1 2 30.25 5 sum.ton decimals=0 bold right when=sum.ton>0
          text 40 2 30 5 bedrag decimals=MntRnd right
        group ({^2026-01-01} - datum)
        band groupheader 6 repeat
          text 0 0 50 9 "{naam}\n{straat} # 1" compact size=11 colour=navy
          text 0 0 50 9 ({^2026-01-01})
          text 0 0 50 9 ""
          barcode 0 0 40 10 ("*" + nr) centre
          picture 0 0 20 20 "logo.png")x");
    // `\"` and `\\` lose their backslash on reading, while the doubled brace is kept as written.
    EXPECT_EQ(definition.title, R"(Bon "{nr}" \ {{x})");
    // A5 is 148 by 210 mm; landscape swaps the two.
    EXPECT_EQ(definition.page.paper(), QSizeF(210, 148));
    EXPECT_EQ(definition.bands[0].group, 1);
    const QString source = reportSource(definition);
    // The written form is compared with its own second writing, not with the text above, whose
    // spacing and order of options may differ. A part dropped in both writings would go unnoticed
    // here, hence the comparisons with `definition` below.
    EXPECT_EQ(reportSource(parseReport(source)), source);
    EXPECT_TRUE(parseReport(source).bands[1] == definition.bands[1]) << source.toStdString();
    // A word instead of a number after `decimals=` is kept as a name, to be looked up when
    // printing.
    EXPECT_EQ(definition.bands[1].items[1].format.decimalsFrom, "MntRnd");
    EXPECT_TRUE(parseReport(source).groups == definition.groups);
    EXPECT_TRUE(parseReport(source).page == definition.page);
}

TEST_F(ReportFilesTest, TheSitesCopyComesFirstAndMayBuildOnTheShippedOne)
{
    put("REPORTS/Tarras.report", "title \"Tarra's\"\ngroup g\ncolumn a\ncolumn b\ncolumn c");
    const QString label = put("REPORTS/LBLev.label", "band detail 30");
    // Capitals don't matter in a name, and the extension may be `.report` or `.label`.
    EXPECT_EQ(loadReport("TARRAS", folders).columns.size(), 3);
    EXPECT_EQ(findReport("lblev", folders), label);
    // The path leads to an existing file, yet a name with folders in it finds nothing.
    EXPECT_EQ(findReport("../REPORTS/Tarras", folders), "");
    EXPECT_THROW(loadReport("other", folders), ReportError);

    // Inside the USER copy `tarras` means the next one in the search order, not the copy itself.
    // From a, b, c the edits drop b and put d before a, leaving d, a, c.
    put("USER/tarras.report", "include tarras\nwithout b\nwithout group g\ncolumn d before=a\ntitle \"Eigen\"");
    const ReportDefinition own = loadReport("Tarras", folders);
    EXPECT_EQ(own.title, "Eigen");
    EXPECT_TRUE(own.groups.empty());
    ASSERT_EQ(own.columns.size(), 3);
    EXPECT_EQ(own.columns[0].cell.content + own.columns[2].cell.content, "{d}{c}");

    put("REPORTS/Tarras.report", "\ninclude tarras");
    EXPECT_THAT([&] { loadReport("tarras", folders); },
                ThrowsMessage<ReportError>(HasSubstr("REPORTS/Tarras.report, regel 2")));
}

TEST_F(ReportFilesTest, AUserCopyKeepsEachEditedOne)
{
    const QString shipped = put("REPORTS/Bon.report", "shipped");
    const QString copy = makeUserCopy(shipped, folders[0]);
    for (const char* edit : {"first", "shipped", "second"}) {
        replaceFile(copy, edit);
        // The call puts the shipped text back and first saves what was there. The middle edit
        // equals the shipped text, so it gets no backup: `second` ends up in `.2.bak`, not
        // `.3.bak`.
        EXPECT_EQ(readFile(makeUserCopy(shipped, folders[0])), "shipped");
    }
    EXPECT_EQ(readFile(copy + ".1.bak"), "first");
    EXPECT_EQ(readFile(copy + ".2.bak"), "second");
    // The backups lie in the same folder but are not listed as reports.
    EXPECT_THAT(reportsIn(folders[0]), ElementsAre(copy));
}

} // namespace
} // namespace quendral
