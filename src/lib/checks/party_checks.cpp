/*
 * Compares a typed enterprise or telephone number with those of the other customers, and fits post
 * codes and municipalities together. Both number checks reduce the input to a bare form and then
 * filter the customers on the stored value reduced in the same way, so a difference in notation
 * does not hide a match. A shared number is only reported; it never makes the check fail.
 */
#include "lib/checks/party_checks.h"

#include "lib/checks/check_digits.h"
#include "lib/interaction/messages.h"
#include "lib/text/characters.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/klpx.h"
#include "schema/popx.h"

namespace quendral {
namespace {

// "0123.456.789" becomes "0123456789". Points and trailing blanks go; a country prefix or another
// separator stays and counts in the comparison.
QString withoutPoints(const QString& number)
{
    return trimRight(QString(number).remove('.'));
}

Cursor<Klpx> otherCustomers(const QString& customer)
{
    return Cursor<Klpx>().where(col(&Klpx::kl_cod) != customer);
}

QString about(const Klpx& customer, const QString& sentence)
{
    return sentence.arg(nullTrim(customer.kl_cod), trimSpaces(customer.kl_nam));
}

} // namespace

bool ControleBTW(const QString& country, const QString& number, const QString& customer, bool quiet)
{
    const QString digits = withoutPoints(number);
    // No number at all passes, for a Belgian customer too.
    if (digits.isEmpty())
        return true;
    if (UT(country).startsWith("BE") && !isEnterpriseNumber(digits)) {
        if (!quiet)
            showNotice(translated("Ongeldig ondernemingsnummer"));
        return false;
    }
    if (isBlank(customer))
        return true;
    const auto hasNumber = [&](const Klpx& kl) { return withoutPoints(kl.kl_nbtw) == digits; };
    if (const auto twin = otherCustomers(customer).where(col(&Klpx::kl_nbtw) != "").where(hasNumber).firstRecord())
        inform(about(*twin, translated("Klant %1 %2 heeft hetzelfde Ondernemingsnummer")));
    return true;
}

void ControleTel(const QString& number, const QString& customer)
{
    const QString digits = OnlyDigits(number);
    if (digits.isEmpty() || isBlank(customer))
        return;
    const auto hasNumber = [&](const Klpx& kl) {
        return OnlyDigits(kl.kl_tel) == digits || OnlyDigits(kl.kl_gsm) == digits;
    };
    if (const auto twin = otherCustomers(customer).where(hasNumber).firstRecord())
        showNotice(about(*twin, translated("Klant %1 %2 heeft hetzelfde telefoonnummer")));
}

void gemeente(QString& postCode, QString& municipality)
{
    postCode = trimSpaces(postCode);
    if (postCode.isEmpty())
        return;
    municipality = upperCase(municipality);
    // A post code that fails AllDigit gets no places and so ends up in the municipality. A single
    // place wins over whatever name was typed; among several, the name must match one.
    const auto places = AllDigit(postCode) ? Cursor(Popx::ponr).range(postCode).all() : std::vector<Popx>();
    const auto match = std::ranges::find_if(places, [&](const Popx& place) {
        return places.size() == 1 || trimSpaces(place.po_nam) == trimSpaces(municipality);
    });
    // Without a match, "75001" and "Paris" become "" and "75001 PARIS": the exchange empties the
    // post code while handing over its old value.
    municipality = match != places.end() ? match->po_nam : std::exchange(postCode, {}) + ' ' + municipality;
}

const Lookup& postCodes()
{
    return Popx::lookup;
}

QStringList municipalitiesOf(const QString& postCode)
{
    QStringList names;
    for (const Popx& po : Cursor(Popx::pocod).range(postCode))
        names << po.po_nam;
    names.sort();
    return names;
}

bool keepsPostCodes()
{
    return !Cursor<Popx>().isEmpty();
}

} // namespace quendral
