#pragma once

#include "stations/indicator/lane.h"
#include "stations/indicator/silo_signals.h"
#include "stations/indicator/station.h"

namespace quendral {

class RequestJob;
class StationCycle;

/// The station of an indicator that must be asked: for its weight, then for its coils, over and over. Between the
/// replies it works on the request in the indicator's slot, and every tick ends with a step of the running cycle.
class PolledStation final : public Station {
public:
    explicit PolledStation(int n);
    ~PolledStation() override;

    Lane lane{link};
    /// The bridge has changed between free and loaded since the last completed cycle ("free after weighing").
    bool weegbrug_vrij_na_weging = true;

    /// The weight of this poll, if the indicator was stable and not overloaded both before and after it was read.
    std::optional<Decimal> readableWeight() const;

    /// Puts the keypad, the display lines and the input coils in their idle state.
    void releaseKeypad();
    /// The same, and drops the request and puts the cycle in state 0; it stays marked as running.
    void resetcyclus();
    /// Erases the error line now, if a text stands on it.
    void eraseerror();

    void cyclus_set_outputs_schema(const QString& status) override;
    /// The step of a keypad input in progress, 0 without one.
    int keypadProgress() const;
    /// A text stands on the error line, until its time is up or an accepted input erases it.
    bool isErasingErrorLine() const { return m_errorLineShown; }
    /// Null when the station has none.
    StationCycle* cycle() const { return m_cycle.get(); }

private:
    void work() override;
    void rest() override;
    void sendZero() override;
    void startServing() override { resetcyclus(); }

    void poll();
    void ask();
    void take(const QByteArray& frame);
    void confirmTickets(const DeCodeFunc& reply);
    void takeWeight(const DeCodeFunc& reply);
    bool hasMoved(Decimal weight) const;
    void forgetWeight();
    void takeCoils(const DeCodeFunc& reply);
    void reportCoilChanges(const std::set<int>& before);
    void takeStability();
    void endZero();
    void watchErrorLine();
    void eraseErrorLine();
    void stepCycle();

    void followRequestSlot();
    void dropJob();

    bool canWeigh() const;
    /// The indicator that repeats this one's weight, or 0.
    int followDisplay() const;

    SiloSignals m_silos{link};
    std::unique_ptr<StationCycle> m_cycle;
    std::unique_ptr<RequestJob> m_job;
    quint64 m_jobSerial = 0;
    /// How many polls in a row have ended stable and not overloaded, up to two.
    int m_steadyPolls = 0;
    /// Runs while queued commands keep the next poll waiting.
    Timer m_pollHeldUp{[this] { m_steadyPolls = 0; }};
    /// An indicator that refuses the question, or that may never go off-line, must not go on showing its last weight.
    Timer m_weightExpires{[this] { forgetWeight(); }};
    /// Runs while the zero command awaits its echo.
    Timer TimeoutZero{[] {}};
    /// Without a time-out for it (the default) the text stays until `eraseerror`.
    Timer TimeOutErr{[this] { eraseErrorLine(); }};
    bool m_errorLineShown = false;
};

} // namespace quendral
