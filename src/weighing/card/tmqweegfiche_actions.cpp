// The record card: what its buttons do.

#include "platform/db/lock.h"
#include "schema/codes/weighing.h"
#include "schema/prttkt.h"
#include "weighing/card/tmqweegfiche.h"
#include "weighing/rules/outside/vedizizu.h"
#include "weighing/rules/passage/defaults.h"
#include "weighing/rules/tickets/print_settings.h"
#include "weighing/rules/tickets/ticket.h"
#include "weighing/screen/dialogs/product_lines.h"

namespace quendral {

void tmqweegfiche::reprint(int type)
{
    // An unattended weighing in one pass is handed over before it gets a print setting.
    const QString setting = r.wg_instprt.isEmpty() ? standardPrintSetting() : QString(r.wg_instprt);
    if (!find(Prttkt::code, setting)) {
        Dsp_Message(translated("Deze weging heeft geen afdrukinstelling"));
        return;
    }
    calcgewicht();
    prtTickets(setting, r, {.indicator = 1, .type = type, .reprint = true});
    r.set(QString("wg_tick%1").arg(type), true);
}

void tmqweegfiche::printOwnLayout()
{
    if (r.wg_layout.isEmpty() || r.wg_printer.isEmpty()) {
        Dsp_Message(translated("Deze weging heeft geen printer of geen layout"));
        return;
    }
    calcgewicht();
    printticket({r.wg_layout, r.wg_printer, WeegType::Second, r.wg_aanttick}, r);
}

/// Declares the stored weighing as packaging waste.
void tmqweegfiche::declare()
{
    // Locked before it is read, or two workstations could both find it undeclared.
    const std::optional<Lock> lock = Lock::tryTake(r);
    Weeg stored = r;
    if (!reread(stored)) {
        Dsp_Message(translated("Record werd niet gevonden"));
    } else if (!stored.wg_livcolbonnr.isEmpty() && stored.wg_livcolbonnr != declarationRefused) {
        Dsp_Message(translated("Livcolbonnr is reeds ingevuld, weging kan niet meer worden doorgestuurd"));
    } else if (!lock) {
        Dsp_Message(translated("Weging is in gebruik"));
    } else if (!isVediZizuWeeg(stored)) {
        Dsp_Message(translated("Geen VediZizu weging"));
    } else {
        stored.wg_livcolbonnr = vediZizuExport(stored);
        update(stored, OnConflict::Overwrite);
    }
    if (status() == FormStatus::Browse)
        nvreread();
}

void tmqweegfiche::productLines()
{
    if (status() == FormStatus::Edit)
        editProductLines(r);
    else if (r.wg_produkten_id.isEmpty())
        Dsp_Message(translated("Geen produkten bij deze weegfiche"));
    else
        showProductLines(r);
}

} // namespace quendral
