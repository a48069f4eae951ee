#include "invoicing/procedures/order_to_note.h"

#include "invoicing/procedures/order_documents.h"
#include "invoicing/procedures/order_lines.h"
#include "lib/interaction/messages.h"
#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "platform/db/known_changes.h"

namespace quendral {
namespace {

/// What the delivery note takes over from the order's header: not its freight, which stays on the order.
constexpr FieldCopy noteHeader[] = {
    {"klt"},     {"bvw"},   {"srt"},    {"ref"},   {"mnt"},   {"imp"},   {"omr"},   {"naam"},  {"lvw"},
    {"kkon"},    {"agent"}, {"agcom"},  {"taal"},  {"bh"},    {"stbtw"}, {"stimp"}, {"stkom"}, {"fisk"},
    {"fiskbtw"}, {"pj"},    {"glkort"}, {"levad"}, {"trans"}, {"bruto"}, {"netto"}, {"colli"}, {"pal"},
};

const OrderConversion toNote{.made = MadeDocument::DeliveryNote,
                             .header = noteHeader,
                             .description = "LEVERINGSBON VAN BESTELLING ",
                             .datedDescription = true,
                             .pricedStock = false,
                             .freightToDocument = false,
                             .headings = false};

} // namespace

QString OrderLvb(const F_hopx& order)
{
    std::vector<F_dopx> seen = orderLines(order.ho_nr);
    // An order with nothing to deliver says so, rather than ask whether to make a note of it.
    if (std::ranges::none_of(seen, [](const F_dopx& line) { return line.do_nulev > Decimal(); })) {
        Dsp_Message(translated("Geen lijnen gevonden om te factureren !!"), MessageKind::Information);
        return {};
    }
    if (!confirm(translated("Wenst u zeker een leveringsbon aan te maken uit dit order ?")))
        return {};

    return transaction([&] {
        claimCounters();
        recheckSource(order);
        std::vector<F_dopx> lines = linesAgain(std::move(seen), [&] { return orderLines(order.ho_nr); });

        F_hopx source = order;
        refreshRate(source);
        OrderDocuments note(toNote);
        std::vector<Record*> changed;
        changed.reserve(lines.size());
        for (F_dopx& line : lines) {
            if (line.do_nulev > Decimal()) {
                note.deliver(source, line, line.do_nulev);
                line.do_nulev = sysvar.backisaant ? line.do_inhoud : Decimal();
            } else if (sysvar.backisaant && line.do_nulev.isZero()) {
                // With the back order offered again, a line with nothing to deliver now offers what is still open.
                line.do_nulev = line.do_inhoud;
            }
            changed.push_back(&line);
        }
        updateTogether(changed);
        return note.finish().value(0);
    });
}

} // namespace quendral
