/*
 * Carries a badge from one step of its visit to the next. The writes to a badge go through
 * changeBadge, which reads it anew inside a transaction and hands it to a callback, so a callback
 * must change the card it is given and not an earlier copy. After a weighing, the badge either
 * waits for its second weighing or has its visit completed.
 */
#include "stations/cycle/records/badge_progress.h"

#include "lib/settings/sysvar.h"
#include "platform/db/data.h"
#include "schema/codes/badges.h"
#include "schema/tarra.h"
#include "stations/cycle/passage.h"
#include "weighing/rules/passage/completion.h"

namespace quendral {
namespace {

void recordTare(const QString& plate, Decimal kg)
{
    // A tare that is already known is kept, and a plate without a vehicle record is passed over.
    if (auto vehicle = find(Tarra::code, plate); vehicle && vehicle->tar_gewicht.isZero()) {
        vehicle->tar_gewicht = kg;
        update(*vehicle, OnConflict::Overwrite);
    }
}

void blankOrderData(Badges& card)
{
    for (QString* field : {&card.bd_volgnr, &card.bd_laad, &card.bd_prod, &card.bd_lev, &card.bd_trsp, &card.bd_nrplaat,
                           &card.bd_info0, &card.bd_klt, &card.bd_info1, &card.bd_info2, &card.bd_verwerker})
        field->clear();
    // Left behind, these would be shown to the next driver and copied into his weighing.
    for (QString* name : {&card.bd_proms, &card.bd_lvnam, &card.bd_trnam, &card.bd_klnam})
        name->clear();
    card.bd_maxbrut = card.bd_maxnet = 0;
}

void completeVisit(Badges& card)
{
    // Both flags are taken before the state changes, since the next step still depends on what the
    // state was.
    const bool isCounted = card.bd_toestand == Toestand::Counted;
    const bool isLimited = isCounted || card.bd_toestand == Toestand::Once;
    if (isCounted)
        --card.bd_toestand_wegingen;
    // Counted with 3 left goes to 2 and stays Counted; with 1 left it goes to 0 and becomes Free,
    // as Once does straight away.
    if (isLimited && (!isCounted || card.bd_toestand_wegingen <= 0))
        card.bd_toestand = Toestand::Free;
    card.bd_weging = isLimited ? BadgeStep::Finished : BadgeStep::FirstDue;
    card.bd_overladen = false;
    card.bd_tcweging = true;
    card.bd_cmrnr.clear();
    if (card.bd_blanco)
        blankOrderData(card);
}

} // namespace

bool changeBadge(const QString& number, const std::function<void(Badges&)>& change)
{
    return transaction([&] {
        // Comes before the read, so that two changes of one badge do not start from the same
        // count.
        serialize("badge " + number);
        auto card = find(Badges::badgenr, number);
        if (card) {
            change(*card);
            update(*card, OnConflict::Overwrite);
        }
        return card.has_value();
    });
}

void cyclus_badge_update_interval(const QString& number)
{
    // One moment gives both date and time, so they agree around midnight.
    changeBadge(number, [moment = now()](Badges& card) {
        card.bd_weegdat = moment.date();
        card.bd_weeguur = moment.timeText();
    });
}

void cyclus_badge_update(const Passage& passage, const Weeg& wg)
{
    changeBadge(passage.row.badge, [&](Badges& card) {
        // Must come before completeVisit, which may blank the plate that the tare is recorded
        // under.
        if (card.bd_opntar)
            recordTare(card.bd_nrplaat, wg.wg_tarra);
        if (passage.fromKiosk() && sysvar.autocyclus_waitok)
            card.bd_waitok = !isComplete(wg);
        if (isComplete(wg))
            completeVisit(card);
        else
            card.bd_weging = BadgeStep::SecondDue;
    });
}

void blockBadge(const QString& number)
{
    changeBadge(number, [](Badges& card) { card.bd_toestand = Toestand::Free; });
}

} // namespace quendral
