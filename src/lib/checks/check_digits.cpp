/*
 * Checks and builds numbers that carry check digits, and lays them out for printing. Those based
 * on modulo 97 share one remainder routine, which skips anything that is not a digit.
 */
#include "lib/checks/check_digits.h"

#include "lib/text/characters.h"
#include "lib/text/text.h"
#include "platform/base/text.h"

namespace quendral {
namespace {

constexpr int modulus = 97;
constexpr int accountDigits = 12;

// Works digit by digit, so a number of any length fits an int: 1234 goes 1, 12, 26, 70.
int remainderOf(const QString& digits)
{
    int remainder = 0;
    for (const QChar digit : OnlyDigits(digits))
        remainder = (remainder * 10 + digit.digitValue()) % modulus;
    return remainder;
}

} // namespace

bool isEnterpriseNumber(const QString& number)
{
    const QString digits = trimSpaces(QString(number).remove('.'));
    // The check is 97 less the remainder: 01234567 leaves 48, so the number must end in 49.
    return digits.size() == 10 && AllDigit(digits) && digits.front() <= '1' &&
           remainderOf(digits.left(8)) == modulus - digits.right(2).toInt();
}

bool Module97(const QString& number)
{
    const QString digits = OnlyDigits(number);
    const int remainder = remainderOf(digits.chopped(std::min<qsizetype>(2, digits.size())));
    // A remainder of 0 is written as 97. In 012-3456789-39 the first ten digits leave 39, which
    // matches.
    return isBlank(number) || (remainder == 0 ? modulus : remainder) == digits.right(2).toInt();
}

std::optional<QString> Controle_Belgisch_Iban(const QString& iban)
{
    if (isBlank(iban))
        return QString();
    const QString expected = Reknr_to_Iban("BE", OnlyDigits(iban).mid(2, accountDigits));
    return expected.mid(2, 2) == iban.mid(2, 2) ? std::optional(expected) : std::nullopt;
}

QString Iban_to_Reknr(const QString& iban)
{
    const QString digits = OnlyDigits(iban).mid(2);
    return isBlank(iban) ? QString() : digits.left(3) + '-' + digits.mid(3, 7) + '-' + digits.mid(10, 2);
}

QString Reknr_to_Iban(const QString& country, const QString& account)
{
    const QString digits = OnlyDigits(account);
    QString countryDigits;
    // Letters count from A = 10, so BE becomes 1114. Account 012345678939 followed by 111400
    // leaves 85, and 98 - 85 gives BE13 0123 4567 8939.
    for (const QChar letter : UT(country).left(2))
        countryDigits += QString::number(letter.unicode() - 'A' + 10);
    return QString("%1%2 %3 %4 %5")
        .arg(UT(country), Iban_controlegetal(digits + countryDigits + "00"), digits.left(4), digits.mid(4, 4),
             digits.mid(8, 4));
}

QString Iban_controlegetal(const QString& digits)
{
    return NullLead(modulus + 1 - remainderOf(digits), 2);
}

QString sscc_controle_toevoegen(const QString& code)
{
    if (code.size() != 17)
        return code + '0';
    int sum = 0;
    // Weights alternate 3 and 1 from the left; a character that is no digit counts as 0. A sum of
    // 43 gives check digit 7.
    for (qsizetype i = 0; i < code.size(); ++i)
        sum += std::max(code[i].digitValue(), 0) * (i % 2 == 0 ? 3 : 1);
    return code + QString::number((10 - sum % 10) % 10);
}

QString ogm_formaat(const QString& digits)
{
    const QString text = trimSpaces(digits);
    return "***" + text.left(3) + '/' + text.mid(3, 4) + '/' + text.mid(7, 5) + "***";
}

} // namespace quendral
