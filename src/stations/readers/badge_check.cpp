/*
 * Decides whether a badge may start a weighing, and keeps what the access control shares with it:
 * the reading of plates from a tag reader and the last known language of each badge.
 * `badge_controleer` finds and locks the card, then lets the checks fill in and judge it inside
 * one transaction. The card is stored whether it passes or is refused there.
 */
#include "stations/readers/badge_check.h"

#include "devices/frames/badge_frames.h"
#include "devices/hubs/badge.h"
#include "devices/hubs/gse.h"
#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/log.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/codes/badges.h"
#include "schema/codes/weighing.h"
#include "schema/tarra.h"
#include "schema/weeg2.h"
#include "stations/badges/badge_card.h"
#include "weighing/rules/access/badges.h"

#include <QHash>

namespace quendral {
namespace {

// For a plate that is not on file the caller passes an empty record, which resets these fields, so
// the limits of an earlier truck don't stay on the card. `bd_instprt` is the exception: it keeps
// its value.
void takeVehicle(Badges& card, const Tarra& vehicle)
{
    card.bd_landlaad = vehicle.tar_landlaad;
    card.bd_maxbrut = vehicle.tar_maxbrut;
    card.bd_maxnet = vehicle.tar_maxnet;
    card.bd_maxtar = vehicle.tar_maxtar;
    card.bd_controle_overschreden = vehicle.tar_controle_overschreden;
    card.bd_controlewg1 = vehicle.tar_controlewg1;
    card.bd_controlewg2 = vehicle.tar_controlewg2;
    if (!vehicle.tar_instprt.isEmpty())
        card.bd_instprt = vehicle.tar_instprt;
}

/// A truck that comes back with another badge finishes its weighing under that one.
void adoptOpenWeighing(const Badges& card)
{
    auto open = Cursor(Weeg2::nrplaat)
                    .range(card.bd_nrplaat)
                    .where(col(&Weeg2::wg_transfer) == false && col(&Weeg2::wg_status) != WeegStatus::Complete)
                    .all();
    // With two or more open weighings of the plate there is no telling which one to finish, so
    // none changes hands.
    if (open.size() != 1)
        return;
    open.front().wg_badge = card.bd_badgenr;
    update(open.front());
}

/// False when the tag reader has seen no truck lately.
bool takePlatesFromTags(Badges& card, int tagReader, bool clear)
{
    if (!readTagPlates(card, tagReader, clear))
        return false;
    // Done for a weighing only: the access control calls `readTagPlates` directly and leaves open
    // weighings with their badge.
    adoptOpenWeighing(card);
    return true;
}

/// The translation code of what keeps a card that is in use from weighing; empty when nothing does.
QString faultOfVisit(Badges& card, int tagReader, bool clearTagInfo)
{
    // The tags come first, so that the checks below see the card with the plates of the truck that
    // is there now. The first fault found is the one reported.
    const bool readsTags = sysvar.tagreaders_gebruiken && !card.bd_taginfo_niet_gebruiken && tagReader != 0;
    if (readsTags && !takePlatesFromTags(card, tagReader, clearTagInfo))
        return "Badge.Tag info onjuist";
    if (const QString expired = expiredPapers(card); !expired.isEmpty())
        return expired;
    if (!card.bd_groep.isEmpty() && !BadgeControleTijdzone(card.bd_groep))
        return "Badge controle.Buiten tijdzone";
    if (card.bd_tccontroleopterrein && !card.bd_tcopterrein)
        return "Badge controle.niet op terrein";
    return {};
}

/// Enough for the badges of a busy day; when it is full it starts again, so the site's own badges soon come back.
constexpr qsizetype mostLanguagesKept = 5000;

QHash<QString, QString>& badgeLanguages()
{
    static QHash<QString, QString> languages;
    return languages;
}

} // namespace

QString knownBadgeLanguage(const QString& number)
{
    // The three uses of the table trim the number, so padding makes no difference to the key.
    return badgeLanguages().value(number.trimmed(), appl.taal);
}

void rememberBadgeLanguage(const QString& number, const QString& language)
{
    QHash<QString, QString>& languages = badgeLanguages();
    // A card without a language drops its entry, so the badge falls back to the program's language
    // and not to an older choice.
    if (language.trimmed().isEmpty()) {
        languages.remove(number.trimmed());
        return;
    }
    // Tested before it is known whether the badge is new, so at 5000 entries a badge already in
    // the table empties it as well.
    if (languages.size() >= mostLanguagesKept)
        languages.clear();
    languages.insert(number.trimmed(), language.trimmed());
}

bool readTagPlates(Badges& card, int tagReader, bool clear)
{
    const QString plate = gse.tags.get_taginfo(tagReader, TagRegistry::Plate::Vehicle);
    // `clear` goes with the second read, once the vehicle's plate has been taken, and applies even
    // if that plate turns out empty.
    const QString trailer = gse.tags.get_taginfo(tagReader, TagRegistry::Plate::Trailer, clear);
    if (plate.isEmpty())
        return false;
    card.bd_nrplaat = plate;
    // Stored also when empty, so a truck without a trailer doesn't keep the one of an earlier
    // visit.
    card.bd_nrplaat_oplegger = trailer;
    card.bd_taginfo = true;
    takeVehicle(card, find(Tarra::code, plate).value_or(Tarra()));
    return true;
}

// Nothing means that the badge may weigh; a text is the refusal, already translated for the
// terminal.
std::optional<QString> badge_controleer(int reader, const QString& number, bool clearTagInfo)
{
    const auto refusal = [&](const QString& code, const QString& language = {}) {
        appl.set_screen_label(ScreenLine::Automatic, code, number);
        return KiesTaal(language.isEmpty() ? appl.taal : language, code);
    };

    auto card = terminal::isBadgeNumber(number) ? find(Badges::badge, number) : std::nullopt;
    if (!card)
        return refusal("Badge controle.Badge ongeldig");
    rememberBadgeLanguage(number, card->bd_taal);
    // Declared outside the transaction, so the card stays locked until that has ended. A busy card
    // is refused without being written.
    const auto lock = Lock::tryTake(*card);
    if (!lock)
        return refusal("Badge controle.badge in gebruik");

    return transaction([&] {
        std::optional<QString> text;
        if (card->bd_toestand == Toestand::Free)
            text = refusal("Badge controle.badge buiten gebruik");
        else if (const QString fault = faultOfVisit(*card, badge.ParRec(reader).bp_tagreader, clearTagInfo);
                 !fault.isEmpty())
            text = refusal(fault, card->bd_taal);
        // A pass empties the message. A refusal leaves it on the card, where `leave` can hold the
        // truck at the exit if the card asks for that check.
        card->bd_laatste_melding = text.value_or(QString());
        update(*card, OnConflict::Overwrite);
        return text;
    });
}

void logRefusedBadge(int reader, const QString& number, const QString& reason)
{
    gse.messageadd(QString("Refused badge %1 : %2").arg(number, reason));
    // A refusal that can't be recorded is caught here, so the caller can still answer the
    // terminal.
    guarded([&] { logRefusal(reader, number, reason); });
}

} // namespace quendral
