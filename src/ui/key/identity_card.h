#pragma once

#include <QString>

#include <optional>

namespace quendral {

/// What a Belgian electronic identity card tells.
struct CardHolder {
    QString NationalIdNumber;
    QString LastName;
    QString FirstName;
    QString StreetAndNumber;
    QString Postcode;
    QString city;
};

/// The software that reads identity cards on this workstation.
class CardReaders {
public:
    virtual ~CardReaders() = default;

    virtual bool hasReader() = 0;
    virtual bool hasCard() = 0;
    /// Nothing when the card cannot be read.
    virtual std::optional<CardHolder> read() = 0;
};

/// Sets that software (null for none), which the caller keeps alive.
void setCardReaders(CardReaders* readers);

/// Reads the card in the reader; nothing, after telling the user why, when that fails.
std::optional<CardHolder> readCardHolder();

/// The code of the customer with the holder's national number; empty when there is none.
QString customerOf(const CardHolder& holder);

/// Makes the holder a customer, numbered from a counter, and returns the code.
QString createCustomer(const CardHolder& holder, const QString& counter);

} // namespace quendral
