#pragma once

#include "platform/io/cards/belgian_id.h"

#include <optional>

namespace quendral {

/// The card readers of this workstation. Timers run while they are asked.
class CardReaders {
public:
    virtual ~CardReaders() = default;

    virtual CardState state();
    /// Nothing when the card cannot be read.
    virtual std::optional<CardHolder> read();
};

/// Puts others in their place, which the caller keeps alive; null brings the real ones back.
void setCardReaders(CardReaders* readers);

/// Reads the card in the reader; nothing, after telling the user why, when that fails.
std::optional<CardHolder> readCardHolder();

/// The code of the customer with the holder's national number; empty when there is none.
QString customerOf(const CardHolder& holder);

/// Makes the holder a customer, numbered from a counter, and returns the code.
QString createCustomer(const CardHolder& holder, const QString& counter);

} // namespace quendral
