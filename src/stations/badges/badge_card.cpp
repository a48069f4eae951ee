#include "stations/badges/badge_card.h"

#include "platform/base/secrets.h"
#include "schema/badges.h"
#include "weighing/rules/access/adr.h"

namespace quendral {
namespace {

/// A terminal fills up what is typed with zeros.
QString normalised(const QString& pin)
{
    static const QRegularExpression zerosInFront(R"(^0+(?=\d+$))");
    return pin.trimmed().remove(zerosInFront);
}

} // namespace

QString hashPin(const QString& pin)
{
    return hashPassword(normalised(pin));
}

bool pinMatches(const QString& hash, const QString& typed)
{
    return passwordMatches(hash, normalised(typed));
}

QString expiredPapers(const Badges& card, Date day)
{
    return ControleAdr({card.bd_nrplaat, card.bd_nrplaat_oplegger, card.bd_chauffeur, card.bd_container1}, day);
}

} // namespace quendral
