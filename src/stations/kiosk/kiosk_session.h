#pragma once

#include "stations/cycle/cycle_services.h"
#include "stations/kiosk/kiosk_choices.h"

#include <functional>
#include <optional>

namespace quendral {

/// What identification gave: the page that follows, or the message for the identification page.
struct KioskIdentification {
    std::optional<KioskPage> next;
    QString error{};
};

/// A kiosk's start of a cycle: the driver's badge, the language of what he is told, and how his choices go into his
/// first weighing. They are taken as they stand at the start, so that the next driver changes nothing in them.
struct KioskTurn {
    QString badge;
    QString taal;
    std::function<void(Weeg&)> UpdateRecord;
};

/// The driver kiosk without its windows: the driver's choices, and the cycle of indicator 1 that it starts for them.
/// The station reaches the choices through this, never through a window, so a driver who walks away or a keyboard
/// in front changes nothing; and only the outcome of its own start reaches it.
class KioskSession {
public:
    KioskChoices choices;

    /// Finds the driver's badge for a typed identification, and takes up his weighing. `done` may come later, when
    /// the outside database is asked.
    void identify(const QString& typed, std::function<void(const KioskIdentification&)> done);

    /// Starts the cycle of indicator 1 for the identified driver. False while a weighing of indicator 1 is under way.
    bool start();
    /// The same for the other kiosks, which keep their own choices.
    bool start(KioskTurn turn);
    /// A start is waiting for its outcome.
    bool isWaiting() const { return m_start.has_value(); }
    /// While the cycle that it started waits for another lane to free the bridge: what its driver is to read meanwhile,
    /// in his language. Empty otherwise.
    QString waitMessage() const;
    /// Its outcome, once there is one; given once.
    std::optional<KioskOutcome> outcome();

    /// For the cycle.
    void take(const KioskOutcome& outcome);
    void UpdateRecord(Weeg& wg) const;

private:
    void identifyBadge(const QString& number, const std::function<void(const KioskIdentification&)>& done);

    std::optional<int> m_start;
    std::optional<KioskOutcome> m_outcome;
    KioskTurn m_turn;
};

/// The one kiosk, since its cycles run on indicator 1.
KioskSession& kioskSession();
/// Puts it behind `cycleServices`, as registerStations() does.
void connectKioskSession();

} // namespace quendral
