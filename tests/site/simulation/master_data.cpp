/*
 * Fills an empty dossier in one transaction: the starter rows, a shortened ticket layout,
 * customers, products with their silos, and badges for each workstation. Customer, product and
 * badge codes are made with the same ranges and padding as in Truck's constructor, so whatever a
 * truck draws there has its row here.
 */
#include "site/simulation/master_data.h"

#include "lib/dossier/shipped_rows.h"
#include "lib/text/text.h"
#include "schema/codes/badges.h"
#include "schema/tickets.h"
#include "site/simulation/plan.h"
#include "support/db/rows.h"

namespace quendral::site {
namespace {

void addProduct(const QString& code)
{
    // Silo and product share one code, so a truck's product names its silo too.
    addRow("silo", {{"sl_nr", code}, {"sl_voorr", openingStock}});
    for (const char* table : {"praanv", "prafvoer"})
        addRow(table,
               {{"av_code", code}, {"av_oms", "Zand " + code}, {"av_prijs", 12}, {"av_eh", "TON"}, {"av_silo", code}});
}

void addBadge(const QString& number)
{
    addRow("badges",
           {{"bd_code", number}, {"bd_badgenr", number}, {"bd_taal", "N"}, {"bd_toestand", Toestand::Continuous}});
}

/// One line, as the audit expects it, and the code that cuts the paper.
void shortenTicket()
{
    // Changes a starter row, so it must run after loadStarterRows.
    Tickets layout = find(Tickets::code, receiptSetting).value();
    layout.tk_tkwg1 = layout.tk_tkwg2 = "[.wg_nrplaat] [.xSTR(wg_type)] [.wg_code] [.wg_nr] [.xSTR(wg_wg1a)] "
                                        "[.xSTR(wg_wg2a)] [.xSTR(wg_netto)]\x1DVB0";
    update(layout);
}

} // namespace

void addMasterData(int workstations)
{
    transaction([&] {
        loadStarterRows();
        shortenTicket();
        for (int n = 1; n <= customers; ++n)
            addRow("klpx", {{"kl_cod", NullLead(n, 6)}, {"kl_nam", "KLANT " + QString::number(n)}});
        for (int n = 1; n <= products; ++n)
            addProduct(NullLead(n, 6));
        // Numbers run on from one workstation to the next: workstation 0 has badges 1 to 500,
        // workstation 1 has 501 to 1000.
        for (int workstation = 0; workstation < workstations; ++workstation) {
            for (int badge = 0; badge < badgesPerWorkstation; ++badge)
                addBadge(badgeNumber(workstation, badge));
        }
    });
}

} // namespace quendral::site
