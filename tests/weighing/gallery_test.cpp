#include "lib/register_lib.h"
#include "lib/translation/translation.h"
#include "schema/tktspool.h"
#include "schema/weeg.h"
#include "support/ui/form_test.h"
#include "weighing/demo/demo_weighings.h"
#include "weighing/register_weighing.h"
#include "weighing/rules/tickets/spool.h"

namespace quendral {
namespace {

struct WeighingGallery : FormTest {
    WeighingGallery() : FormTest(ShippedRows::Demo) {}
};

TEST_F(WeighingGallery, ShowsEveryForm)
{
    const std::vector<FormEntry> frameworkForms = registeredForms();
    registerLib();
    registerWeighing();
    addDemoWeighings(3);
    // Tickets for the office to hand over.
    for (const Weeg& wg : Cursor<Weeg>().all()) {
        Tktspool row;
        row.ts_wgcode = wg.wg_code;
        row.ts_nrplaat = wg.wg_nrplaat;
        row.ts_wgnr = wg.wg_nr;
        row.ts_layout = row.ts_printer = "000001";
        row.ts_type = wg.wg_type;
        row.ts_aantal = 1;
        row.ts_aangemaakt = DateTime(Date(2026, 3, 10), 8, 15);
        row.ts_status = SpoolState::Unprinted;
        row.ts_melding = translated("Niet afgedrukt zolang het ticket geldig was");
        insert(row);
    }
    appl.allowdelconweeg = true;
    showGallery(frameworkForms);
}

} // namespace

} // namespace quendral
