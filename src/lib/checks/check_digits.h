#pragma once

#include <QString>
#include <optional>

namespace quendral {

/// Whether a Belgian enterprise number, with or without its points, has the right form and check digits.
bool isEnterpriseNumber(const QString& number);

/// Whether the last two digits are the modulo-97 check of those before them; true for an empty text.
bool Module97(const QString& number);

/// "Check Belgian account number".
inline bool Controle_Belgisch_Reknr(const QString& account)
{
    return Module97(account);
}

/// "Check Belgian IBAN": the IBAN in groups of four, nothing when it is invalid. An empty text stays empty.
std::optional<QString> Controle_Belgisch_Iban(const QString& iban);

/// The Belgian account number ("rekeningnummer") in an IBAN, as 012-3456789-39.
QString Iban_to_Reknr(const QString& iban);

/// The IBAN of a twelve-digit account number in a country.
QString Reknr_to_Iban(const QString& country, const QString& account);

/// The two IBAN check digits ("controlegetal") of a text of digits.
QString Iban_controlegetal(const QString& digits);

/// "Add SSCC check": a 17-digit shipping-container code with its check digit appended.
QString sscc_controle_toevoegen(const QString& code);

/// Twelve digits in the layout of a Belgian structured payment communication (OGM).
QString ogm_formaat(const QString& digits);

} // namespace quendral
