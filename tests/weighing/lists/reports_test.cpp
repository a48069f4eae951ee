/*
 * Prints the lists of the table below from their dialogs and checks each summary line against
 * totals worked out from the stored weighings. A Site builds varied demo traffic on one engine.
 * Its printAll then takes the cases in order: run fills in the dialog and prints, and checkTotals
 * reads the preview that run left in desk, so the two can't change places. The printed lines come
 * back in table order, which lets one test compare the two engines case by case. Another repeats
 * the run in language F, and the last test shows the lists in the gallery.
 */
#include "lib/appl/appl.h"
#include "lib/translation/shipped_texts.h"
#include "lists_test.h"
#include "platform/base/clock.h"
#include "schema/codes/weighing.h"
#include "schema/weeg.h"
#include "weighing/demo/demo_weighings.h"
#include "weighing/rules/products/prices.h"

namespace quendral {
namespace {

using testing::Contains;

/// The demo's traffic, with some of what only other editions fill in.
void addVariedWeighings()
{
    addDemoWeighings(3);
    for (int n = 0; Weeg & wg : Cursor<Weeg>().all()) {
        // The count goes up inside this condition, so this test must stay first: the ones below
        // use the same n. The ninth weighing is refused, the fifth is in m3, and the 45th, if
        // there is one, is both.
        if (++n % 9 == 0) {
            wg.wg_geweigerd = true;
            wg.wg_weigerinfo = "Lading bevat gipsplaten";
        }
        if (n % 5 == 0) {
            wg.wg_wgm3 = true;
            // The volume follows from the net weight: 8000 / 1600 gives 5.00.
            wg.wg_gwm3 = (wg.wg_netto / 1600).rounded(2);
        }
        if (wg.wg_prod == "GROND") {
            wg.wg_grond = "00000001";
            wg.wg_grwerf = "Uitgraving Molenwijk";
            wg.wg_info4 = n % 2 ? "VRIJ GEBRUIK" : "BOUWKUNDIG GEBRUIK";
        }
        // Only outgoing weighings of this one customer get an order, so the lists also meet
        // weighings without one.
        if (wg.wg_klt == "000001" && wg.wg_soort == Soort::Afvoer)
            wg.wg_order = "00000001";
        wg.wg_firma = n % 2;
        wg.wg_infocod3 = n % 3 ? "BREKER" : "ZEEF";
        wg.wg_prod1 = wg.wg_soort == Soort::Afvoer ? "ZEEFZAND" : "BETONPUIN";
        // The shares of the two part products add up to 100. The cases with two rows per weighing
        // therefore still expect the whole net weight as their total.
        wg.wg_prod1per = 60;
        wg.wg_prod2 = wg.wg_soort == Soort::Afvoer ? "COMPOST" : "MENGPUIN";
        wg.wg_prod2per = 40;
        // all() has already read the rows into a vector, so storing them here doesn't disturb the
        // loop.
        update(wg);
    }
}

using Selects = bool (*)(const Weeg&);
using Measure = Decimal (*)(const Weeg&);

// Lambdas without captures convert to plain function pointers, which is what lets the table of
// cases hold these filters and the measures below.
constexpr Selects all = [](const Weeg&) { return true; };
constexpr Selects inM3 = [](const Weeg& wg) { return wg.wg_wgm3; };
constexpr Selects incoming = [](const Weeg& wg) { return wg.wg_soort == Soort::Aanvoer; };
constexpr Selects outgoing = [](const Weeg& wg) { return wg.wg_soort == Soort::Afvoer; };
constexpr Selects refused = [](const Weeg& wg) { return wg.wg_geweigerd; };
// A refused weighing is neither entered nor left, whatever its direction; it counts under refused
// instead.
constexpr Selects entered = [](const Weeg& wg) { return incoming(wg) && !refused(wg); };
constexpr Selects left = [](const Weeg& wg) { return outgoing(wg) && !refused(wg); };

constexpr Measure net = [](const Weeg& wg) { return wg.wg_netto; };
constexpr Measure volume = [](const Weeg& wg) { return wg.wg_gwm3; };
// What the weighing's invoice bills for it, at its stored or at the present price.
constexpr Measure transport = [](const Weeg& wg) {
    return billedTransport(wg.wg_transport_eh, wg.wg_netto, wg.wg_gwm3, wg.wg_prijs_transport);
};
constexpr Measure amount = [](const Weeg& wg) {
    return billedAmount(wg.wg_eh, wg.wg_netto, wg.wg_gwm3, wg.wg_prijs, transport(wg));
};
constexpr Measure presentAmount = [](const Weeg& wg) {
    // Only the goods price is looked up anew here. Transport still counts at the price stored in
    // the weighing.
    return billedAmount(wg.wg_eh, wg.wg_netto, wg.wg_gwm3, WeegPrijs(wg).goods.amount, transport(wg));
};

// One print job and what it must give. The options in clicks are set in their order before
// printing, listed picks the stored weighings that should appear, and each measure in totals must
// have its sum on the summary line. A case that names only form, list and report expects all
// weighings, their net weight and one row for each.
struct Case {
    const char* form;
    int list;
    QString report;
    QStringList clicks = {};
    Selects listed = all;
    std::vector<Measure> totals = {net};
    int rowsPerWeighing = 1;
};

constexpr auto usual = "weeg_lijsten_wegingen_print";
constexpr auto twin = "prtweeglsqerna";
constexpr auto registers = "weeg_lijsten_qerna_print";

// The options can change the report as well as the selection: list 5 of the usual form gives
// WgPrQN, with afdwerf WgPrWfQN, and with m3 WgPrM3, which has only the weighings in m3. On the
// twin form, m3 on list 4 keeps all weighings and adds the volume.
const Case cases[]{
    {usual, 1, "weeg_lijst_wegingen"},
    {usual, 2, "WgLstAV"},
    {usual, 2, "weeg_lijst_grond_produkt_prodinfo", {"sel_weeg_lijst_grond_produkt_prodinfo"}},
    {usual, 3, "WeegDag"},
    {usual, 4, "weeg_lijst_klantleverancier_product", {"buffer2"}},
    {usual, 4, "weeg_lijst_klantleverancier_product", {"m3", "buffer1"}, inM3, {volume}},
    {usual, 5, "WgPrQN"},
    {usual, 5, "WgPrWfQN", {"afdwerf"}},
    {usual, 5, "WgPrM3", {"m3"}, inM3, {volume}},
    {usual, 6, "WgAfdPro"},
    {usual, 7, "weeg_lijst_prijzen_klant_werf", {}, all, {net, amount}},
    {usual, 8, "WgAvPrWF"},
    {usual, 8, "weeg_lijst_klant_produkt_werf", {"klant"}},
    {usual, 9, "WgOrdQN"},
    {usual, 10, "weeg_qerna_afvalstofregister", {"sel_printweegnr"}},
    {usual, 11, "WglKlTot", {}, all, {net, amount}},
    {usual, 12, "WglPrTot", {}, all, {net, amount}},
    {usual, 13, "weeg_lijst_regionwallone_aanvoer", {}, incoming},
    {usual, 13, "weeg_lijst_regionwallone_afvoer", {"typerw"}, outgoing},
    {usual, 14, "weeg_lijst_klant_werf_produkt"},
    {usual, 14, "weeg_lijst_klant_werf_produkt_facturatie", {"sel_facturatie_gegevens"}, all, {net, presentAmount}},
    {usual, 19, "weeg_lijst_produkt_klant_werf"},
    {usual, 20, "weeg_lijst_firma"},
    {usual, 21, "weeg_lijst_nummerplaat"},
    {twin, 1, "weeglst"},
    {twin, 4, "WgKlPrQN"},
    {twin, 4, "WgKlPrM3", {"m3"}, all, {net, volume}},
    {twin, 7, "weeg_lijst_prijzen_klant_werf", {}, all, {net, amount}},
    {twin, 8, "WgAfPrWF", {"klant"}},
    {twin, 13, "wglsrwav", {}, incoming},
    {twin, 13, "wglsrwaf", {"typerw"}, outgoing},
    {twin, 14, "WgKlWfPr"},
    {twin, 16, "WgQnRgAv", {}, entered},
    {twin, 17, "WgQnRgAf", {}, left},
    {twin, 18, "weeg_qerna_weigeringsregister", {}, refused},
    {registers, 1, "weeg_qerna_aanvoerregister", {}, entered},
    {registers, 2, "weeg_qerna_afvoerregister", {}, left},
    {registers, 3, "weeg_qerna_weigeringsregister", {}, refused},
    {"prtweeglsmzx", 1, "weeglst"},
    {"prtweeglsmzx", 2, "wgklprmx", {}, all, {net}, 2},
    {"prtweeglsmzx", 3, "wgprmx", {}, all, {net}, 2},
};

/// A site of its own, so that one test can have one on each engine.
class Site final : ListsTest {
public:
    explicit Site(Engine engine) : ListsTest(engine)
    {
        // The varied weighings come first, because that step changes each weighing it finds. The
        // row OLD is added after it and keeps its values. It lies eight days back, one day before
        // the period that run asks for, so its 20 would spoil a total if a list ignored the
        // period.
        addVariedWeighings();
        addRow("weeg",
               {{"wg_code", "OLD"}, {"wg_wg1adat", today() - 8}, {"wg_soort", Soort::Aanvoer}, {"wg_netto", 20}});
    }

    /// Checks each report, and gives its lines.
    std::vector<QStringList> printAll(const QString& taal)
    {
        std::vector<QStringList> printed;
        appl.taal = taal;
        // The result is dropped on purpose: what was noted before this run must not count in the
        // check after the loop.
        takeUntranslated();
        for (const Case& test : cases) {
            // A case with options gets them in its name, such as WgPrWfQN-afdwerf-N.
            const QString name = (QStringList{test.report} + test.clicks + QStringList{taal}).join('-');
            SCOPED_TRACE(qPrintable(name));
            run(test);
            checkTotals(test);
            saveReportInGallery(desk.last(), name);
            // An ASSERT that fails in run or checkTotals leaves only that function, so each case
            // still adds its entry and the indexes keep matching the table.
            printed.push_back(desk.lastLines());
        }
        EXPECT_EQ(takeUntranslated(), QStringList());
        EXPECT_EQ(user.messages, QStringList());
        return printed;
    }

private:
    // The test framework declares this pure virtual. The empty body lets a test create a Site as
    // an ordinary object.
    void TestBody() override {}

    void run(const Case& test)
    {
        // DTOS gives dates as yyyymmdd text, which sorts like the dates themselves. BETWEEN
        // includes both ends, so today and the seven days before it are listed.
        const QString week = QString("BETWEEN(DTOS(wg_wg1adat), '%1', '%2') AND LK('*', UT(wg_nrplaat))")
                                 .arg((today() - 7).toCompact(), today().toCompact());
        const FormDriver form = openList(test.form, test.list, {week});
        // This compares pointers, not text. It works because the cases use the constant registers
        // itself; the same name written out in the table might not match.
        if (test.form == registers)
            form.enter("sel_periode_van", (today() - 7).toString());
        for (const QString& option : test.clicks) {
            // This option is a choice field, not a button. Taking the last choice by position
            // avoids naming its text, which could differ by language.
            if (option == "typerw")
                form.choose(option, form.choices(option).last());
            else
                form.click(option);
        }
        form.snapshot(QString("%1-%2-%3").arg(test.form).arg(test.list).arg(appl.taal));
        print(form);
        // The dialog settles its report while printing, so the name is checked after OK.
        EXPECT_EQ(form.as<tmqmultiprint>().rapport, test.report);
    }

    void checkTotals(const Case& test)
    {
        const std::vector<Weeg> stored = Cursor<Weeg>().where(col(&Weeg::wg_code) != "OLD").where(test.listed).all();
        // Without a matching weighing the totals below would prove nothing.
        ASSERT_FALSE(stored.empty());
        const QString lastLine = printedLines(desk.last(), BandKind::Summary).value(0);
        // The summary line shows the number of rows in brackets: 30 weighings at two rows each
        // must give (60).
        EXPECT_TRUE(lastLine.contains(QString("(%1)").arg(stored.size() * test.rowsPerWeighing)))
            << qPrintable(lastLine);
        for (const Measure measure : test.totals) {
            Decimal sum;
            for (const Weeg& wg : stored)
                sum += measure(wg);
            // A sum of zero could match an unrelated zero on the line, so the data must give more
            // than that.
            EXPECT_GT(sum, 0);
            EXPECT_THAT(printedNumbers(desk.last(), lastLine), Contains(sum));
        }
    }
};

TEST(WeighingReports, TotalWhatIsStoredAndAreTheSameOnBothEngines)
{
    // Each Site is a temporary that is gone at the end of its statement, so the embedded one is
    // cleaned up before the server one is built.
    const std::vector<QStringList> embedded = Site(Engine::Embedded).printAll("N");
    const std::vector<QStringList> server = Site(Engine::Server).printAll("N");
    for (size_t n = 0; n < embedded.size(); ++n)
        EXPECT_EQ(embedded[n], server[n]) << qPrintable(cases[n].report);
}

TEST(WeighingReports, AreTranslated)
{
    // The checks are in printAll, which fails if a text was left untranslated or a message
    // appeared.
    Site(Engine::Embedded).printAll("F");
}

TEST_F(ListsTest, GalleryHasEveryList)
{
    addVariedWeighings();
    // These rows add cases that the varied traffic may lack: a weighing without a net weight, a
    // refusal without a direction, an ADR certificate that ended yesterday, a badge for the same
    // plate and a customer price.
    addRow("weeg", {{"wg_code", "90000001"}, {"wg_wg1adat", today()}, {"wg_soort", Soort::Afvoer}});
    addRow("weeg", {{"wg_code", "90000002"}, {"wg_wg1adat", today()}, {"wg_geweigerd", true}});
    addRow("tarra", {{"tar_nrplaat", "1-ADR-001"}, {"tar_adrcertificaat", true}, {"tar_gebruik", today() - 1}});
    addRow("badges", {{"bd_code", "900001"}, {"bd_badgenr", "900001"}, {"bd_nrplaat", "1-ADR-001"}});
    addRow("klprz", {{"kp_type", "A"}, {"kp_prod", "HOUT"}, {"kp_klt", "000006"}, {"kp_prijs", 58}});
    EXPECT_EQ(showListsInGallery(frameworkForms), QStringList());
}

} // namespace
} // namespace quendral
