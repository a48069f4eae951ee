/*
 * Checks a party's account number and IBAN, and lets each complete the other along with the BIC
 * and bank name. Both functions write through the references in BankFields, so the caller's own
 * fields change at once. Filled fields are kept, except that a Belgian party's valid IBAN is
 * replaced by its grouped form.
 */
#include "masterdata/parties/bank_rules.h"

#include "lib/checks/check_digits.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "schema/bic.h"
#include "schema/codes/parties.h"

namespace quendral {
namespace {

void fillIfEmpty(QString& field, const QString& value)
{
    if (field.isEmpty())
        field = value;
}

/// Completes BIC and bank name from the bank that holds an account; false when that bank is not known.
bool takeBankOf(const QString& account, const BankFields& party)
{
    const auto bank = find(Bic::nr, account.left(fieldOf(&Bic::bi_nr).width));
    if (bank) {
        fillIfEmpty(party.bic, bank->bi_code);
        fillIfEmpty(party.bankName, bank->bi_bank);
    }
    return bank.has_value();
}

} // namespace

QString settleAccountNumber(const BankFields& party)
{
    if (party.vatPrefix != belgianPrefix)
        return {};
    if (!Controle_Belgisch_Reknr(party.account))
        return translated("Ongeldig rekeningnr");
    // The order of the tests matters: takeBankOf comes last because it fills fields itself, so a
    // party that already has an IBAN gets no BIC or bank name here.
    if (party.iban.isEmpty() && !party.account.isEmpty() && takeBankOf(party.account, party))
        party.iban = Reknr_to_Iban(belgianPrefix, party.account);
    return {};
}

QString settleIban(const BankFields& party)
{
    const bool isBelgian = party.vatPrefix == belgianPrefix;
    if (isBelgian) {
        const auto grouped = Controle_Belgisch_Iban(party.iban);
        if (!grouped)
            return translated("Ongeldig iban nr");
        party.iban = *grouped;
    }
    // This looks at the IBAN and not at the VAT prefix, so a foreign party with a BE account gets
    // its account number too, but no bank details.
    if (party.iban.startsWith(belgianPrefix)) {
        const QString account = Iban_to_Reknr(party.iban);
        fillIfEmpty(party.account, account);
        if (isBelgian)
            takeBankOf(account, party);
    }
    return {};
}

} // namespace quendral
