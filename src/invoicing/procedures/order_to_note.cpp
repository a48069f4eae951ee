#include "invoicing/procedures/order_to_note.h"

#include "invoicing/procedures/document_fields.h"
#include "invoicing/procedures/new_document.h"
#include "invoicing/procedures/order_lines.h"
#include "lib/dates/date_text.h"
#include "lib/interaction/messages.h"
#include "lib/money/currency.h"
#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "lib/stock/stock_movements.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hopx.h"

namespace quendral {
namespace {

/// What the delivery note takes over from the order's header.
constexpr FieldCopy noteHeader[] = {
    {"klt"},     {"bvw"},   {"srt"},    {"ref"},   {"mnt"},   {"imp"},   {"omr"},   {"naam"},  {"lvw"},
    {"kkon"},    {"agent"}, {"agcom"},  {"taal"},  {"bh"},    {"stbtw"}, {"stimp"}, {"stkom"}, {"fisk"},
    {"fiskbtw"}, {"pj"},    {"glkort"}, {"levad"}, {"trans"}, {"bruto"}, {"netto"}, {"colli"}, {"pal"},
};

/// What a delivery line takes over from its order line.
constexpr FieldCopy noteLine[] = {
    {"grc"},   {"art"},  {"vke"},  {"kort"},   {"oms"},  {"imp"},   {"mc"},
    {"kom"},   {"btw"},  {"vkp"},  {"afddet"}, {"hoev"}, {"maat1"}, {"maat2"},
    {"maat3"}, {"afm1"}, {"afm2"}, {"afm3"},   {"eenh"}, {"verm"},  {"recupel"},
};

void writeLine(NewDocument& note, F_dopx& line, const F_hopx& order)
{
    const OrderDelivery delivery = deliver(line, line.do_nulev);

    Row noteLineRow = note.newLine(line);
    copyFields(line, noteLineRow, noteLine);
    F_dlpx written = noteLineRow.as<F_dlpx>();
    written.dl_inhoud = delivery.delivered;
    written.dl_aant = delivery.quantity;
    written.dl_backorder = delivery.backOrder;
    if (line.do_hoev)
        written.dl_stuks = delivery.delivered;
    note.writeLine(written);

    line.do_nulev = sysvar.backisaant ? line.do_inhoud : Decimal();
    line.do_leveren = {};
    update(line);

    UpdVrr({.article = line.do_grc.leftJustified(3, ' ') + line.do_art,
            .quantity = delivery.delivered,
            .type = "L",
            .document = note.number(),
            .project = order.ho_pj,
            .customer = order.ho_klt,
            .cancelled = delivery.settled});
}

} // namespace

QString OrderLvb(const F_hopx& order)
{
    const std::vector<F_dopx> seen = orderLines(order.ho_nr);
    if (!confirm(translated("Wenst u zeker een leveringsbon aan te maken uit dit order ?")))
        return {};
    if (std::ranges::none_of(seen, [](const F_dopx& line) { return line.do_nulev > Decimal(); })) {
        Dsp_Message(translated("Geen lijnen gevonden om te factureren !!"), MessageKind::Information);
        return {};
    }

    return transaction([&] {
        claimCounters();
        recheckSource(order);
        std::vector<F_dopx> lines = orderLines(order.ho_nr);
        recheckSource(seen, lines);

        F_hopx source = order;
        source.ho_omr = PrMuntCoef(source.ho_dat, source.ho_mnt);
        update(source);

        NewDocument note(MadeDocument::DeliveryNote);
        copyFields(source, note.header(), noteHeader);
        note.madeFrom(source.ho_nr, "LEVERINGSBON VAN BESTELLING " + withoutLeadingZeros(source.ho_nr) + " VAN " +
                                        xDTOC(source.ho_dat));
        note.writeHeader();

        for (F_dopx& line : lines)
            if (line.do_nulev > Decimal())
                writeLine(note, line, source);
        if (sysvar.backisaant) {
            for (F_dopx& line : lines) {
                if (line.do_nulev.isZero() && line.do_nulev != line.do_inhoud) {
                    line.do_nulev = line.do_inhoud;
                    update(line);
                }
            }
        }
        return note.number();
    });
}

} // namespace quendral
