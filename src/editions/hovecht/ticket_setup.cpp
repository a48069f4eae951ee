/*
 * Fills the ticket fields of a weighing row from the station settings in sysvar. A new row gets
 * its defaults first; later choices of kind, firm or print setting each overwrite part of them.
 * While prtwgtype is on, printer and layout follow the kind instead of the general pair, and
 * newinstprt decides whether the defaults and a change of kind also run setPrt.
 */
#include "editions/hovecht/ticket_setup.h"

#include "devices/hubs/gse.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "platform/base/text.h"
#include "schema/codes/weighing.h"
#include "schema/weeg.h"
#include "weighing/rules/tickets/print_settings.h"

namespace quendral::hovecht {
namespace {

// Refers to the strings in sysvar without copying them, so use it at once and don't keep it.
struct PrinterAndLayout {
    const QString& printer;
    const QString& layout;
};

/// What the settings give a kind of weighing where printing follows the kind; nothing for no kind.
std::optional<PrinterAndLayout> ofKind(int soort)
{
    switch (soort) {
    case Soort::Aanvoer: return PrinterAndLayout{sysvar.prtaanvoer, sysvar.tkaanvoer};
    case Soort::Afvoer: return PrinterAndLayout{sysvar.prtafvoer, sysvar.tkafvoer};
    case Soort::Intern: return PrinterAndLayout{sysvar.prtintern, sysvar.tkintern};
    case Soort::Derden: return PrinterAndLayout{sysvar.prtderden, sysvar.tkderden};
    default: return std::nullopt;
    }
}

// A kind without a pair leaves the row's printer and layout as they were.
void takeKindPrinter(Weeg& wg, int soort)
{
    if (const auto pair = ofKind(soort)) {
        wg.wg_printer = pair->printer;
        wg.wg_layout = pair->layout;
    }
}

} // namespace

void ticketDefaults(Weeg& wg)
{
    if (!sysvar.prtwgtype) {
        wg.wg_printer = sysvar.prtman;
        wg.wg_layout = sysvar.lyman;
    }
    wg.wg_tick1 = sysvar.tick1;
    wg.wg_tick2 = sysvar.tick2;
    wg.wg_firma = 1;
    if (sysvar.prtwgtype)
        takeKindPrinter(wg, wg.wg_soort);
    wg.wg_aanttick = gse.aanttickman(ms_weegsoort);
    if (sysvar.newinstprt) {
        // Set before the call, because setPrt is given this value.
        wg.wg_instprt = sysvar.newinstprtstd;
        setPrt(wg.wg_instprt, wg);
    }
}

void followKind(Weeg& wg)
{
    if (sysvar.prtwgtype)
        takeKindPrinter(wg, wg.wg_soort);
    wg.wg_aanttick = gse.aanttickman(wg.wg_soort);
    if (sysvar.newinstprt)
        setPrt(wg.wg_instprt, wg, wg.wg_soort);
}

// A blank setting keeps what the row has: firm 2 with only a layout set changes the layout and
// leaves the printer.
void followFirm(Weeg& wg)
{
    const bool second = wg.wg_firma == 2;
    const QString& printer = second ? sysvar.prtman2 : sysvar.prtman;
    const QString& layout = second ? sysvar.lyman2 : sysvar.lyman;
    if (!isBlank(printer))
        wg.wg_printer = printer;
    if (!isBlank(layout))
        wg.wg_layout = layout;
}

void followPrintSetting(Weeg& wg)
{
    setPrt(wg.wg_instprt, wg, wg.wg_soort);
}

} // namespace quendral::hovecht
