/*
 * Answers questions about one vehicle's visit from its entries, its badge and the database.
 * Results are not kept here, so isweeg2 and isvastetarra look again at each call. The free
 * functions serve the same cycle for products, sites and firms, and report a missing record as an
 * empty result.
 */
#include "stations/cycle/passage.h"

#include "lib/settings/sysvar.h"
#include "platform/db/data.h"
#include "schema/bestem.h"
#include "schema/codes/weighing.h"
#include "schema/herkomst.h"
#include "schema/prttkt.h"
#include "schema/tarra.h"

namespace quendral {

TerminalEntry Passage::entry(TerminalField field) const
{
    const auto found = entries.terminal.find(field);
    return found == entries.terminal.end() ? TerminalEntry() : found->second;
}

std::optional<Weeg2> Passage::openWeighing() const
{
    // A typed container goes before the badge. It is sought in info1, where takeTerminalEntries
    // stores it.
    if (const QString container = typed(TerminalField::TruckContainer); !container.isEmpty())
        return find(Weeg2::info1, card.bd_soort, container);
    // With badgeweegdag set, a weighing left open yesterday is not completed today.
    return sysvar.badgeweegdag ? find(Weeg2::badgedat, row.badge, today()) : find(Weeg2::badgedat, row.badge);
}

Decimal Passage::knownTare() const
{
    const auto vehicle = find(Tarra::code, card.bd_nrplaat);
    return vehicle ? vehicle->tar_gewicht : 0;
}

std::optional<ChosenProduct> chooseProduct(int soort, const QString& code)
{
    // The order of the list decides: a code known as both Aanvoer and Afvoer gives Aanvoer.
    for (const int kind :
         soort == Soort::ByProduct ? QList{Soort::Aanvoer, Soort::Afvoer, Soort::Intern} : QList{soort}) {
        if (const auto product = findProduct(kind, code))
            return ChosenProduct{kind, *product};
    }
    return {};
}

std::optional<QString> siteName(int soort, const QString& code)
{
    if (const auto origin = soort == Soort::Aanvoer ? find(Herkomst::code, code) : std::nullopt)
        return origin->hk_werf;
    if (const auto destination = soort == Soort::Afvoer ? find(Bestem::code, code) : std::nullopt)
        return destination->bs_werf;
    return {};
}

int firmOr(int firm, const QString& printSetting)
{
    // Firm 5 stays 5 whatever the setting; firm 0 stays 0 when the setting is blank or unknown.
    const auto setting = firm != 0 || printSetting.isEmpty() ? std::nullopt : find(Prttkt::code, printSetting);
    return setting ? setting->pt_firma : firm;
}

} // namespace quendral
