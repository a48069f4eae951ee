#pragma once

#include "platform/base/date.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace quendral {

/// The overview of the tractors, trailers and drivers whose papers will have run out on a day, for the expiry mail.
/// Each is listed at most once in three days: the `..._gemeld_op` of those listed is set once the mail has gone.
struct AdrExpiryMail {
    QString subject;
    QString body;
    QStringList tractors; ///< the plates and codes that it lists, to be stamped
    QStringList trailers;
    QStringList drivers;

    bool isEmpty() const { return tractors.isEmpty() && trailers.isEmpty() && drivers.isEmpty(); }
};

/// What will have run out on today plus `sysvar.autoevents_adr_melding_dagen_vooraf` days, as of `now`.
AdrExpiryMail adrExpiryMail(DateTime now);

/// Sets the stamps of what the mail listed to `now`, each under its record lock.
void stampReported(const AdrExpiryMail& mail, DateTime now);

/// The expiry mail (autoevents_controle_adr): when anything runs out, mails it to `sysvar.autoevents_adr_email` over
/// the mail server of the settings, in the background, and stamps what it listed once it has gone. A mail that fails
/// is logged and stamps nothing, so that the next run lists it again. `done` is called at the end, on this thread.
void autoevents_controle_adr(std::function<void()> done = {});

} // namespace quendral
