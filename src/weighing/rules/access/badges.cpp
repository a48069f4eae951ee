/*
 * Prepares badge cards, tests the hours of their time zones, logs passages and refusals, and gives
 * a state its word and colour. createBadge draws a code and lets initBadge fill in the rest,
 * including the badge number by which BadgeReg2 later recognises the card. Passages and refusals
 * go into the same table, where a refusal is told apart by br_geweigerd, which a passage leaves
 * unset.
 */
#include "weighing/rules/access/badges.h"

#include "devices/hubs/badge.h"
#include "lib/appl/appl.h"
#include "lib/appl/code_lists.h"
#include "lib/numbering/counters.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/badgereg2.h"
#include "schema/badges.h"
#include "schema/codes/badges.h"
#include "schema/codes/weighing.h"
#include "schema/kalender.h"
#include "schema/tijdzone.h"

namespace quendral {
namespace {

/// Times are compared as far as they are written, so "17:00" admits all of that minute.
bool admitsNow(const Record& hours, const QString& fieldPrefix)
{
    const DateTime moment = now();
    // A dayOfWeek of 7 picks the fields ending in 1, a 1 those ending in 2, and a 6 those ending
    // in 7.
    const QString day = QString::number(moment.date().dayOfWeek() % 7 + 1);
    const QString from = hours.get(fieldPrefix + "_van" + day).text(),
                  to = hours.get(fieldPrefix + "_tot" + day).text();
    // Without an end time the day is closed; without a start time it is open from midnight. With
    // an end of 17:00, a time of 17:00:45 is cut to 17:00 and admitted, and 17:01 is not. Hours
    // across midnight, as 22:00 to 06:00, admit no time.
    return !to.isEmpty() && moment.timeText() >= from && moment.timeText().left(to.size()) <= to;
}

} // namespace

void initBadge(Badges& card)
{
    // The code must be set before this, as createBadge does.
    card.bd_badgenr = card.bd_code;
    if (card.bd_toestand == 0)
        card.bd_toestand = sysvar.badge_toestand;
    card.bd_weging = BadgeStep::FirstDue;
    card.bd_tick2 = true;
    card.bd_tickaant = 1;
    card.bd_weegnr = true;
}

void createBadge(Badges& card)
{
    // A new code must also be free as a badge number, since initBadge uses it for both.
    const auto isTaken = [](const QString& code) { return exists(Badges::code, code) || exists(Badges::badge, code); };
    transaction([&] {
        card.bd_code = drawCode("BDG", fieldOf(&Badges::bd_code).width, isTaken);
        initBadge(card);
        insert(card);
    });
}

int defaultBadgeSoort()
{
    return ms_weegsoort == Soort::ByProduct ? Soort::Aanvoer : ms_weegsoort;
}

bool BadgeControleTijdzone(const QString& zone)
{
    const Condition holdsToday = col(&Kalender::kl_vandat) <= today() && col(&Kalender::kl_totdat) >= today();
    // A calendar entry that covers today replaces the weekly hours, even when it admits nobody; of
    // several, the last in the index counts. A zone found in neither table is refused.
    if (const auto exception = Cursor(Kalender::code).range(zone).where(holdsToday).lastRecord())
        return admitsNow(*exception, "kl");
    const auto weekly = find(Tijdzone::code, zone);
    return weekly && admitsNow(*weekly, "tz");
}

void BadgeReg2(int reader, const QString& badgeNumber, const QString& direction)
{
    if (!exists(Badges::badge, badgeNumber))
        return;
    const DateTime moment = now();
    Badgereg2 passage;
    passage.br_badge = badgeNumber;
    passage.br_datum = moment.date();
    passage.br_tijd = moment.timeText();
    passage.br_richting = isBlank(direction) ? badge.ParRec(reader).bp_richting : direction;
    insert(passage);
}

void logRefusal(int reader, const QString& badgeNumber, const QString& reason)
{
    const DateTime moment = now();
    Badgereg2 refusal;
    refusal.br_badge = badgeNumber;
    refusal.br_datum = moment.date();
    refusal.br_tijd = moment.timeText();
    refusal.br_richting = badge.ParRec(reader).bp_richting;
    // A blank reason becomes a question mark, so that the record still differs from a passage.
    refusal.br_geweigerd = reason.trimmed().isEmpty() ? QString("?") : reason.trimmed();
    insert(refusal);
}

QString BadgeControleToepassing(const QString& direction)
{
    return translated(textOf(lists::tBadgeControleToepassing2, direction));
}

QString BadgeType(int toestand)
{
    switch (toestand) {
    case Toestand::Free: return Kt(appl.taal, "vrij", "libre");
    case Toestand::Once: return Kt(appl.taal, "weging", "pessée");
    case Toestand::Continuous: return "continu";
    default: return "-";
    }
}

QColor BadgeColor(int toestand)
{
    switch (toestand) {
    case Toestand::Free: return Qt::darkGreen;
    case Toestand::Once: return Qt::darkBlue;
    case Toestand::Continuous: return Qt::darkRed;
    default: return Qt::black;
    }
}

} // namespace quendral
