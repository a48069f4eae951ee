/*
 * Checks a VAT number at an online register and turns the outcome into a status and a text for the
 * user. CheckVatService gets a service from the replaceable maker, asks it in the background and
 * repeats while no answer comes. The service keeps the name, address and error of its latest call,
 * so these must be read before it is asked again. When a customer is given, the outcome can be
 * logged, and a recent valid row in that log spares a new request.
 */
#include "lib/customers/vat_service.h"

#include "lib/appl/appl.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/background.h"
#include "platform/db/data.h"
#include "platform/io/transfers/http.h"
#include "schema/log_controle_btwnummers.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <thread>

namespace quendral {
namespace {

constexpr int tries = 5;

// One maker for the whole program, handed out by reference so that setVatService can replace it.
// The default reads the address each time it is called, so a changed setting counts at the next
// check; a blank one gives no service.
VatServiceMaker& maker()
{
    static VatServiceMaker made = []() -> std::unique_ptr<VatService> {
        if (sysvar.vatservice_adres.trimmed().isEmpty())
            return nullptr;
        return std::make_unique<HttpVatService>(sysvar.vatservice_adres.trimmed());
    };
    return made;
}

/// The register leaves out what it may not show as "---".
std::optional<QString> shown(const QJsonValue& value)
{
    const QString text = value.toString().trimmed();
    if (text.isEmpty() || text == "---")
        return std::nullopt;
    return text;
}

/// A valid check of this customer since the start of yesterday.
bool wasFoundValidLately(const QString& customer)
{
    // Only the last row counts: a later check that was not valid cancels an earlier valid one.
    const auto last = Cursor(Log_controle_btwnummers::klant).range(customer).lastRecord();
    return last && last->lcb_status == VatAnswer::Valid && last->lcb_datum.date() >= today() - 1;
}

void log(const QString& customer, const VatCheck& check)
{
    Log_controle_btwnummers row;
    row.lcb_klant = customer;
    row.lcb_datum = now();
    row.lcb_melding = check.text;
    row.lcb_status = check.status;
    row.lcb_user = appl.user;
    transaction([&] { insert(row); });
}

} // namespace

HttpVatService::HttpVatService(QString address, Milliseconds patience, Milliseconds pause)
    : m_template(std::move(address)), m_patience(patience), m_pause(pause)
{
}

int HttpVatService::controleondernemingsnr(const QString& country, const QString& number)
{
    static const QRegularExpression separators("[^0-9A-Za-z]");
    // Cleared first, so that a failing call cannot show the name or error of the previous number.
    m_name.reset();
    m_address.reset();
    m_error.clear();
    // "be" and "0123.456.789" go into the template as "BE" and "0123456789". Encoding keeps typed
    // characters from changing the structure of the address.
    const QString address =
        QString(m_template)
            .replace("{land}", QUrl::toPercentEncoding(country.trimmed().toUpper()))
            .replace("{nummer}", QUrl::toPercentEncoding(QString(number).remove(separators).toUpper()));
    QByteArray body;
    try {
        body = httpGet(address, m_patience);
    } catch (const TransferError& failure) {
        // A failed transfer gives None, which makes the caller try again.
        m_error = failure.message();
        return VatAnswer::None;
    }
    const QJsonObject answer = QJsonDocument::fromJson(body).object();
    // A body that is not a JSON object also ends up empty here, and is no verdict on the number.
    if (answer.isEmpty()) {
        m_error = translated("Onverwacht antwoord van het register van btw-nummers");
        return VatAnswer::Unchecked;
    }
    if (answer.value("isValid").toBool()) {
        m_name = shown(answer.value("name"));
        m_address = shown(answer.value("address"));
        return VatAnswer::Valid;
    }
    const QString error = answer.value("userError").toString();
    // No error, or one of these words, means that the register did judge the number. Any other
    // code means that it could not, and must not be reported as invalid.
    if (error.isEmpty() || error == "INVALID" || error == "VALID")
        return VatAnswer::Invalid;
    m_error = translated("Het register kon het nummer niet controleren: %1").arg(error);
    return VatAnswer::Unchecked;
}

void setVatService(VatServiceMaker made)
{
    maker() = std::move(made);
}

VatCheck CheckVatService(const QString& country, const QString& number, const QString& customer, bool force)
{
    VatCheck check;
    if (country.trimmed().isEmpty() || number.trimmed().isEmpty()) {
        check.text = translated("Gegevens onvolledig");
        return check;
    }
    // This short cut leaves the text empty and writes no log row, so it does not extend its own
    // period.
    if (!force && !customer.isEmpty() && wasFoundValidLately(customer)) {
        check.status = VatAnswer::Valid;
        return check;
    }
    std::unique_ptr<VatService> service = maker() ? maker()() : nullptr;
    if (!service) {
        check.text = translated("Service niet geïnstalleerd op deze pc");
        RegisterVatService();
    } else {
        // Starts at None so that the loop runs at least once; any answer above None ends it.
        int answer = VatAnswer::None;
        // The register may take its time: the lanes and the screen go on meanwhile.
        for (int attempt = 1; attempt <= tries && answer <= VatAnswer::None; ++attempt) {
            // The answer is written through a reference and read straight after, so the call has
            // to be finished by then.
            awaitInBackground([&] { answer = service->controleondernemingsnr(country, number); });
            if (answer <= VatAnswer::None) {
                showNotice(translated("poging %1..").arg(attempt));
                awaitInBackground([pause = service->retryPause()] { std::this_thread::sleep_for(pause); });
            }
        }
        const QString vatNumber = country + number.trimmed();
        if (answer == VatAnswer::Valid) {
            const QString unknown = translated("Onbekend");
            check.text = translated("%1 is geldig : ").arg(vatNumber) + "\n\n" +
                         service->ondernemingnaam().value_or(unknown) + '\n' +
                         service->ondernemingadres().value_or(unknown);
        } else if (answer > VatAnswer::Valid) {
            check.text = translated("%1 is ongeldig").arg(vatNumber);
        } else {
            check.text = errorText(service->lasterrormessage());
        }
        // A register that never answers has not checked the number, and says why.
        check.status = std::max(answer, VatAnswer::Unchecked);
    }
    // A missing service is logged too, but incomplete data or a recent valid check has returned
    // before this.
    if (!customer.isEmpty() && sysvar.optie_vatservice_log)
        log(customer, check);
    return check;
}

bool RegisterVatService()
{
    return false;
}

bool IsComObject(const QString& name)
{
    // A service is made and dropped just to learn whether the maker can provide one; nothing is
    // sent to the register.
    if (name.compare("tmqVatService.VatService", Qt::CaseInsensitive) == 0)
        return maker() && maker()() != nullptr;
    // The date fields' calendar is the program's own.
    return name.compare("MSComCtl2.MonthView.2", Qt::CaseInsensitive) == 0;
}

} // namespace quendral
