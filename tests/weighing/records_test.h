#pragma once

#include "devices/hubs/prt.h"
#include "lib/appl/code_lists.h"
#include "lib/register_lib.h"
#include "lib/text/text.h"
#include "support/devices/test_devices.h"
#include "support/ui/form_test.h"
#include "support/weighing/sample_site.h"
#include "weighing/register_weighing.h"
#include "weighing/rules/tickets/print_queue.h"

#include <gmock/gmock.h>

namespace quendral {

/// The fixture for the card, the filters and the consultations: the sample site in the Qerna edition.
struct RecordsTest : FormTest {
    explicit RecordsTest(Engine engine = Engine::Embedded) : FormTest(ShippedRows::None, engine)
    {
        registerLib();
        registerWeighing();
        addSampleSite();
        addRow("klpx", {{"kl_cod", "000002"}, {"kl_nam", "PEETERS"}});
        sysvar.weeg_versie = "Qerna";
    }
    ~RecordsTest() override { dropQueuedTickets(); }

    /// Ten tonnes of rubble that customer 1 brought today, with the next number as its code too.
    static Weeg addWeighing(Fields differences = {})
    {
        const qint64 number = Cursor<Weeg>().withDeleted().count() + 1;
        Weeg wg = recordOf<Weeg>({{"wg_code", NullLead(number, 8)},
                                  {"wg_nr", NullLead(number, 6)},
                                  {"wg_soort", 1},
                                  {"wg_status", "V"},
                                  {"wg_wg1adat", today()},
                                  {"wg_wg2adat", today()},
                                  {"wg_wg1a", 25'000},
                                  {"wg_wg2a", 15'000},
                                  {"wg_netto", 10'000},
                                  {"wg_klt", "000001"},
                                  {"wg_prod", "PUIN"}});
        saveWith(wg, differences);
        return lastWeighing();
    }

    static Weeg stored(int number) { return find(Weeg::nr, NullLead(number, 6)).value(); }

    /// The setting "S" prints number, customer and net of a second weighing on a serial printer.
    static void addPrintSetting()
    {
        addRow("tickets", {{"tk_code", "A"}, {"tk_tkwg2", "[.wg_nr] [.wg_klt] [.TRANSFORM(wg_netto)]"}});
        addRow("printers", {{"prt_code", "P"}, {"prt_poort", "COM3"}, {"prt_init", "9600,n,8,1"}});
        addRow("prttkt", {{"pt_code", "S"},
                          {"pt_naam", "Bon"},
                          {"pt_avprttk2", true},
                          {"pt_avtk1", "A"},
                          {"pt_avprt1", "P"},
                          {"pt_avaant1", 1}});
    }

    static QStringList printed()
    {
        QStringList texts;
        for (const SerialTicket& ticket : std::exchange(prt.serialTickets, {}))
            texts << ticket.TicketSerial.trimmed();
        return texts;
    }

    TestDevices devices;
};

} // namespace quendral
