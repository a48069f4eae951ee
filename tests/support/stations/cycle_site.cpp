/*
 * Fills a test's database with a small set of linked master data and connects the unattended cycle
 * to an operator played by the test. When the cycle asks something, a Question object publishes it
 * in `question`; the test replies by setting `answer`, which the cycle reads through that object.
 * The constructor replaces global hooks, and the destructor puts them back or clears them.
 */
#include "support/stations/cycle_site.h"

#include "lib/text/text.h"
#include "platform/db/data.h"
#include "schema/codes/badges.h"
#include "schema/codes/weighing.h"
#include "stations/cycle/tcp_cycle.h"
#include "support/db/rows.h"

namespace quendral {
namespace {

void addMasterData()
{
    for (int n = 1; n <= 4; ++n) {
        // bd_code and bd_badgenr share one text: n = 3 gives 000003, with plate TRUCK3.
        const QString code = NullLead(n, 6), plate = "TRUCK" + QString::number(n);
        addRow("badges", {{"bd_code", code},
                          {"bd_badgenr", code},
                          {"bd_nrplaat", plate},
                          {"bd_taal", "N"},
                          {"bd_tickaant", 1},
                          {"bd_toestand", Toestand::Continuous},
                          {"bd_soort", Soort::Aanvoer}});
        addRow("tarra", {{"tar_nrplaat", plate}, {"tar_gewicht", 12000}});
    }
    addRow("klpx", {{"kl_cod", "000001"}, {"kl_nam", "Maes"}, {"kl_extnr", "900001"}});
    addRow("klpx", {{"kl_cod", "000002"}, {"kl_nam", "Claes"}, {"kl_blokautocyclus", true}});
    addRow("herkomst", {{"hk_code", "000003"}, {"hk_werf", "Kaai"}});
    addRow("bestem", {{"bs_code", "000004"}, {"bs_werf", "Ring"}});
    addRow("transp", {{"tr_cod", "000005"}, {"tr_naam", "Snel"}});
    addRow("silo",
           {{"sl_nr", "000006"}, {"sl_oms", "Noord"}, {"sl_praf", "20"}, {"sl_silonr", 2}, {"sl_voorr", 50000}});
    addRow("orders", {{"od_nr", "00000007"}, {"od_max", 20000}});
    addRow("contain", {{"con_code", "000008"}, {"con_eigen", 1}, {"con_klt", "000001"}, {"con_tarra", 500}});
    addRow("containers", {{"con_code", "BAK8"},
                          {"con_oms", "Bak"},
                          {"con_klt", "000001"},
                          {"con_klt_containernr", "8"},
                          {"con_gewicht", 500}});
    addRow("praanv", {{"av_code", "10"}, {"av_oms", "Puin"}, {"av_prijs", 4}, {"av_eh", "TON"}});
    addRow("praanv", {{"av_code", "11"}, {"av_oms", "Asbest"}, {"av_buiten_gebruik", true}});
    addRow("prafvoer", {{"av_code", "20"}, {"av_oms", "Zand"}});
    addRow("locaties", {{"lc_code", "VAK1"}});
    // Refers by code to rows added above: customer 000001, destination 000004, product 20,
    // transporter 000005 and location VAK1.
    addRow("grond", {{"gr_code", "00000009"},
                     {"gr_klt", "000001"},
                     {"gr_bestem", "000004"},
                     {"gr_prafv", "20"},
                     {"gr_transp", "000005"},
                     {"gr_locatie", "VAK1"}});
    // Layout and printer are both coded GSE; their rows follow below.
    addRow("prttkt", {{"pt_code", "000001"},
                      {"pt_avtk1", "GSE"},
                      {"pt_avprt1", "GSE"},
                      {"pt_avaant1", 1},
                      {"pt_avprttk2", true},
                      {"pt_wg1acode", "WPT"}});
    addRow("printers", {{"prt_code", "GSE"}, {"prt_poort", "GSE"}});
    // The IIF leaves the volume out when wg_gwm3 is 0, so the second line of such a ticket ends
    // after the code.
    addRow("tickets",
           {{"tk_code", "GSE"},
            {"tk_tkwg1", "IN [.wg_code]"},
            {"tk_tkwg2", "NET [.wg_netto] [.wg_code][.IIF(wg_gwm3 = 0, '', ' VOL' + STR(wg_gwm3, 9, 2) + ' m3')]"}});
}

} // namespace

// Lives as long as the question is open. It keeps a reference to the site, so the site has to
// outlive it.
class CycleSite::Question final : public OperatorQuestion {
public:
    Question(CycleSite& site, const WeightQuestion& asked) : m_site(site)
    {
        // The old answer is wiped along with this, or it would settle the new question at once.
        site.question = asked;
        site.answer.reset();
    }
    ~Question() override { m_site.question.reset(); }
    // Empty until the test has set an answer.
    std::optional<bool> answer() const override { return m_site.answer; }

private:
    CycleSite& m_site;
};

CycleSite::CycleSite()
{
    transaction(addMasterData);
    makeStationCycle = makeUnattendedCycle;
    cycleServices = {
        .askOperator = [this](const WeightQuestion& asked) { return std::make_unique<Question>(*this, asked); }};
}

CycleSite::~CycleSite()
{
    // m_services was copied from cycleServices before the constructor's body replaced it, so the
    // former services come back; makeStationCycle simply becomes empty.
    makeStationCycle = {};
    cycleServices = m_services;
}

} // namespace quendral
