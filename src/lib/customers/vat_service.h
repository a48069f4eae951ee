#pragma once

#include "platform/base/clock.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace quendral {

/// The answers of the register of VAT numbers.
namespace VatAnswer {
inline constexpr int None = 0;      ///< no answer: ask again
inline constexpr int Unchecked = 1; ///< the register could not check it
inline constexpr int Valid = 2;
inline constexpr int Invalid = 3; ///< and anything above
} // namespace VatAnswer

/// The register of VAT numbers, asked one number at a time. It may wait, so it is asked from background work, and
/// touches nothing of the application.
class VatService {
public:
    virtual ~VatService() = default;
    /// "Check enterprise number": one of `VatAnswer`.
    virtual int controleondernemingsnr(const QString& country, const QString& number) = 0;
    /// The registered name and address after a valid answer; nothing when the register does not give them.
    virtual std::optional<QString> ondernemingnaam() const = 0;
    virtual std::optional<QString> ondernemingadres() const = 0;
    virtual QString lasterrormessage() const = 0;
    /// How long to wait before asking again after no answer.
    virtual Milliseconds retryPause() const { return std::chrono::seconds(1); }
};

/// The public register, asked over HTTPS at an address with the places {land} and {nummer}.
class HttpVatService final : public VatService {
public:
    explicit HttpVatService(QString address, Milliseconds patience = std::chrono::seconds(10),
                            Milliseconds pause = std::chrono::seconds(1));

    int controleondernemingsnr(const QString& country, const QString& number) override;
    std::optional<QString> ondernemingnaam() const override { return m_name; }
    std::optional<QString> ondernemingadres() const override { return m_address; }
    QString lasterrormessage() const override { return m_error; }
    Milliseconds retryPause() const override { return m_pause; }

private:
    QString m_template;
    Milliseconds m_patience, m_pause;
    std::optional<QString> m_name, m_address;
    QString m_error;
};

/// Makes the service that the next check asks; null when there is none on this machine.
using VatServiceMaker = std::function<std::unique_ptr<VatService>()>;
/// By default the public register at the address of setting `vatservice_adres`.
void setVatService(VatServiceMaker maker);

/// What a check found.
struct VatCheck {
    int status = VatAnswer::Unchecked;
    QString text; ///< to show the user; empty when a recent check was reused
};

/// "Check VAT service": asks the register about a number, up to five times while it gives no answer, with a notice
/// before each new try. The lanes go on meanwhile. Given a customer, a valid check of yesterday or today is reused
/// unless `force`, and with setting `optie_vatservice_log` the check is logged.
VatCheck CheckVatService(const QString& country, const QString& number, const QString& customer = {},
                         bool force = false);

/// "Register VAT service": there is nothing to register; the service is part of the program.
bool RegisterVatService();

/// "Is COM object": whether the program provides the component of this name, such as "tmqVatService.VatService".
bool IsComObject(const QString& name);

} // namespace quendral
