/*
 * Holds the rules of a badge card apart from its forms: what it must contain to be saved, how its
 * PIN is hashed and compared, and when an order system hears of its vehicle. The checks stop at
 * the first fault and return its text; an empty text means that the card passes. They also change
 * the card, because its number is filled up on the way. What differs per site comes through
 * extension points, which are tested for null before use.
 */
#include "stations/badges/badge_card.h"
#include "stations/badges/badge_places.h"

#include "lib/settings/sysvar.h"
#include "lib/text/numbers.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/secrets.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/badges.h"
#include "schema/codes/badges.h"
#include "schema/codes/vehicles.h"
#include "schema/codes/weighing.h"
#include "weighing/rules/access/adr.h"
#include "weighing/rules/products/product.h"

namespace quendral {
namespace {

/// A terminal fills up what is typed with zeros.
QString normalised(const QString& pin)
{
    // The lookahead wants digits up to the end and keeps at least one: "0012" becomes "12" and
    // "000" becomes "0", but "00a1" stays whole. hashPin and pinMatches must both use this form,
    // or stored hashes stop matching.
    static const QRegularExpression zerosInFront(R"(^0+(?=\d+$))");
    return pin.trimmed().remove(zerosInFront);
}

/// The translation code of what must still be filled in.
QString missingPreset(const Badges& card)
{
    if (card.bd_container == ContainerOwner::Customer && card.bd_klt.isEmpty())
        return "Error.Klant dient ingevuld te worden";
    if (card.bd_container == ContainerOwner::Transporter && card.bd_trsp.isEmpty())
        return "Error.Transporteur dient ingevuld te worden";
    if (card.bd_container == ContainerOwner::Supplier && card.bd_lev.isEmpty())
        return "Error.Leverancier dient ingevuld te worden";
    if (card.bd_soort == 0)
        return "Error.Weegsoort is verplicht";
    // With `sysvar.weegnr` on, a card without a plate is accepted.
    return !sysvar.weegnr && isBlank(card.bd_nrplaat) ? "Error.Nummerplaat is verplicht" : "";
}

QString checkNumber(Badges& card)
{
    if (isBlank(card.bd_badgenr))
        return KiesTaal("_WEIGHING.Badgenr mag niet leeg zijn");
    // Filled up before the search, so that a short number is compared in the same form as the
    // stored ones. The card keeps the longer form, even when the number is then refused.
    card.bd_badgenr = NullLead(card.bd_badgenr, fieldOf(&Badges::bd_badgenr).width);
    const auto other = find(Badges::badge, card.bd_badgenr);
    // Saving an existing card finds that card itself under its number; only another `bd_code` is a
    // conflict.
    if (other && other->bd_code != card.bd_code)
        return KiesTaal("_WEIGHING.Badge in gebruik") + " [" + other->bd_nrplaat.trimmed() + ']';
    return {};
}

QString vehicleText(const Badges& card)
{
    // A container of 8 characters or more stands for the vehicle alone. With 7 or fewer the plate
    // is used, followed by the trailer if there is one, as in "1ABC234/QXYZ12".
    constexpr int longestPlate = 7;
    if (const QString container = card.bd_info6.trimmed(); container.size() > longestPlate)
        return container;
    const QString trailer = card.bd_nrplaat_oplegger.trimmed();
    return card.bd_nrplaat.trimmed() + (trailer.isEmpty() ? QString() : '/' + trailer);
}

} // namespace

void declareBadgePlaces()
{
    declarePlace(places::badgeDeliveryNote);
    declarePlace(places::deliveryNoteUpload);
    declarePlace(places::badgeCardCheck);
}

QString hashPin(const QString& pin)
{
    return hashPassword(normalised(pin));
}

bool pinMatches(const QString& hash, const QString& typed)
{
    return passwordMatches(hash, normalised(typed));
}

QString expiredPapers(const Badges& card)
{
    return ControleAdr({card.bd_nrplaat, card.bd_nrplaat_oplegger, card.bd_chauffeur, card.bd_container1});
}

QString checkCard(Badges& card)
{
    if (const QString missing = missingPreset(card); !missing.isEmpty())
        return KiesTaal(missing);
    if (const QString expired = expiredPapers(card); !expired.isEmpty())
        return KiesTaal(expired);
    // This text is already translated, unlike the two codes above.
    if (const QString fault = checkNumber(card); !fault.isEmpty())
        return fault;
    if (card.bd_toestand == Toestand::Counted && card.bd_toestand_wegingen <= 0)
        return KiesTaal("Error.Toestand badge ongeldig");
    // Runs last, so the site sees a card that passed the other checks and has its number filled
    // up.
    const auto* siteCheck = extension(places::badgeCardCheck);
    return siteCheck ? (*siteCheck)(card) : QString();
}

QString checkOlderCard(Badges& card)
{
    if (const QString missing = missingPreset(card); !missing.isEmpty())
        return KiesTaal(missing);
    return checkNumber(card);
}

void set_weegsoort_init(Badges& card)
{
    // The plate, trailer, driver and transporter are not in this list and survive a change of
    // kind.
    for (QString* preset : {&card.bd_info1, &card.bd_info2, &card.bd_info6, &card.bd_klt, &card.bd_klnam, &card.bd_lev,
                            &card.bd_lvnam, &card.bd_herkomst, &card.bd_hkwerf, &card.bd_bestem, &card.bd_bswerf,
                            &card.bd_prod, &card.bd_proms, &card.bd_grond})
        preset->clear();
}

bool usesDeliveryNotes()
{
    return extension(places::badgeDeliveryNote) != nullptr;
}

void uploadDeliveryNote(const Badges& card, const Badges& before)
{
    // Compared without surrounding blanks, so that padding alone sends nothing. A card whose note
    // is blank sends nothing either, whatever else changed.
    const auto announced = [](const Badges& b) {
        return QStringList{b.bd_deliverynote.trimmed(), b.bd_nrplaat.trimmed(), b.bd_nrplaat_oplegger.trimmed(),
                           b.bd_info6.trimmed()};
    };
    const auto* upload = extension(places::deliveryNoteUpload);
    if (upload && !isBlank(card.bd_deliverynote) && announced(card) != announced(before))
        (*upload)(card.bd_deliverynote, 0, vehicleText(card), 0);
}

} // namespace quendral
