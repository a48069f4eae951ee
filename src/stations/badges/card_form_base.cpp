/*
 * Builds the shared parts of the badge card forms; both site lists are keyed by the card's code,
 * so they open only on a stored record.
 */
#include "stations/badges/card_form_base.h"

#include "stations/badges/badge_card.h"
#include "stations/form_names.h"

namespace quendral {

BadgeCardFormBase::BadgeCardFormBase(const Lookup& lookup, DataPrinting printing)
    : tmqdataform("Badge gegevens", lookup, {.printing = std::move(printing)})
{
    addAction(
        "Herkomsten", [this] { runForm(forms::badgeherkomst, {r.bd_code}); }, [this] { return isBrowsing(); });
    addAction(
        "Bestemmingen", [this] { runForm(forms::badgebestem, {r.bd_code}); }, [this] { return isBrowsing(); });
}

Binding BadgeCardFormBase::pin()
{
    constexpr QChar mark = u'•';
    return Binding([this, mark] { return Value(QString(r.bd_paswoord.isEmpty() ? 0 : longestPin, mark)); },
                   [this, mark](const Value& typed) {
                       // A box still full of marks was not touched, and the hash stays. Otherwise
                       // remaining marks are dropped before hashing: "34" typed behind some marks
                       // stores the hash of "34".
                       if (typed.text() != QString(longestPin, mark))
                           r.bd_paswoord = hashPin(typed.text().remove(mark));
                   });
}

} // namespace quendral
