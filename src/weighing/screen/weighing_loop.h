#pragma once

#include "devices/hubs/bridge.h"
#include "platform/base/clock.h"
#include "platform/db/errors.h"
#include "schema/weeg.h"
#include "ui/form/hooks.h"
#include "weighing/rules/passage/weight_reader.h"

#include <functional>

namespace quendral {

class tmqform;
class WeightPanel;
struct ManualWeights;

/// The weighing is stored by now: a step that fails is reported, and keeps no other from running.
void afterSaving(const Action& step);

/// What a weighing screen makes of the loop: the steps that are its own.
struct WeighingHooks {
    // Reading

    /// Puts a weight that the indicator gave in the record.
    std::function<void(WeightPart, const Weight&)> take;
    /// Puts the weights that the operator typed and confirmed in the record; false when they make no reading.
    std::function<bool(WeightPart, const ManualWeights&)> takeTyped;
    /// True when the screen has put the weight in the record itself, so that none is read.
    Predicate weighsItself;
    /// After each reading, the first part's too.
    Action weighed;
    /// While it holds, the reading is wanted: one for a record that has left the screen is dropped.
    Predicate wanted;

    // Storing

    /// Completes the record before it is stored; unless it is stored, the record then goes back to what it was.
    /// A screen without it stores and takes back on its own.
    Action complete;
    /// Stores the record with the tickets that it owes; false when the screen stopped that. A failure raises. When the
    /// commit's answer is lost (`CommitInDoubtError`), the record is left as it was saved, and what follows the store
    /// in the dossier goes with the doubt's `afterwards`.
    std::function<bool()> store;
    /// Whether the tickets that the store spooled are printed, and whether they are shown instead.
    Predicate printsTickets;
    Predicate previewsTickets;
    /// What the status line says while they print; by default "print ticket ...".
    QString printingText;
    /// Once the weighing is stored and printed: what becomes of it on the screen, such as its follow-up.
    Action finish;
    /// False where the screen's store has released the vehicle already.
    bool releasesVehicle = true;
    /// Starts what follows on the screen, such as the weighing of a trailer; true keeps the screen open.
    Predicate startsNext;

    /// Where the screen tells what the loop is doing; by default in the status line.
    std::function<void(const QString&)> tell;
};

/// The read-and-save loop of a weighing screen: from a weigh button to a stored weighing, its tickets and an open
/// barrier. A screen owns one, over its record and its indicator, and gives it what is its own as hooks:
///
///     WeighingLoop m_loop{*this, record, aanduider, {.take = ..., .takeTyped = ..., .complete = ..., .store = ...}};
///     button("Weging", [this] { if (mayWeigh()) m_loop.start(Deel::Whole); })
///
/// A reading takes the bridge from the station first: where a lane holds it, or the truck on it was weighed by a lane
/// and has not left, the operator is told which, and weighs only when he answers that he takes it over; that lane then
/// ends its cycle. Where another workstation serves the bridge, he is told which, and nothing is read. The claim lasts
/// while the loop reads and stores, and a truck that leaves the bridge meanwhile ends the reading, stable or not: the
/// next truck's weight is no weight of this record.
///
/// A reading asks the indicator's station for a stable weight every half second, or the operator when the indicator
/// is in manual mode; a preparatory weighing reads none, and a simulation takes `appl.gewicht`. A stable weight of an
/// empty bridge (`isEmptyBridge`) is no reading: the reading ends there, and the screen says so. On a stream protocol,
/// indicator 3 stands for indicators 1 and 2, which give the two parts. After a reading of the whole weighing or of
/// its second part, the loop completes and stores the record, prints its tickets, lets the screen finish, releases
/// the vehicle, and closes the screen when the settings say so (`weegsluit`).
///
/// A store whose commit's answer was lost may be in the dossier or not. Until the server says which, the screen keeps
/// the weighing as it was saved, its bridge stays claimed, and it is neither weighed nor stored again: the loop asks
/// the server every few seconds, and tells the operator who would weigh or close meanwhile. Stored, it goes on as after
/// any save; not stored, the record is back as before the save, and the operator weighs again.
class WeighingLoop {
public:
    WeighingLoop(tmqform& screen, Weeg& record, const int& indicator, WeighingHooks hooks);

    /// Starts reading a part, unless it is the second one of a weighing that lacks its first. `text` goes to the
    /// status line, by default "Lezen gewicht ...". The screen has checked what it needs first.
    void start(Deel part, const QString& text = {});
    /// Ends a reading that runs, and withdraws its request, so that its answer reaches nobody else.
    void stop();
    /// Completes, stores and finishes as after a reading, for what needs none: a pick-up, a weighing in m3.
    void save(const Action& complete);
    /// Whether a save whose commit was in doubt holds the screen: the server is asked first, and while it cannot say,
    /// the operator is told. False once there is no doubt, or the save proved undone; true also when it proved stored
    /// just now, since the screen has gone on as after that save.
    bool awaitsServer();
    /// A save's commit is in doubt, and the server has not said yet whether it is stored.
    bool isInDoubt() const { return m_inDoubt.has_value(); }

    bool isReading() const { return m_timer.isActive(); }
    /// The part of the last reading.
    Deel part() const { return m_part; }
    /// The last reading ended at the stable weight of an empty bridge, which is no weighing: the truck left, and the
    /// operator weighs again once one stands there. The screen's display says so until then.
    bool findsBridgeEmpty() const;
    /// The weighing was stored since the last reading began.
    bool wasSaved() const { return m_saved; }
    /// It is complete in the dossier: a reading would change a weight, and not the results.
    bool isStoredComplete() const;

    /// Shows the state of the weighing beside the indicator's live weight: waiting while it reads (on an empty bridge,
    /// that it is empty), good once stored.
    /// `net` is the one that the screen expects, where it is not what the bridge weighs against the first weight.
    void show(WeightPanel& panel, const QString& state, std::optional<Decimal> net = std::nullopt) const;
    /// "Caption(user - indicator)", as the stations and the operator know the screen.
    QString title(const QString& caption) const;
    /// The indicator streams its weight, and has no outputs to switch.
    bool streams() const;

private:
    static QString emptyBridgeText();
    bool takesBridge();
    bool keepsBridge();
    void endAtEmptyBridge(int indicator);
    void tick();
    bool readNextWeight();
    bool readWeight(int indicator);
    void weightWasRead();
    bool stored(const Action& complete);
    void goOnAsSaved();
    void awaitOutcome(const CommitInDoubtError& doubt, std::optional<Weeg> unsaved);
    std::optional<bool> askServer();
    void tell(const QString& text) const;

    tmqform& m_screen;
    Weeg& m_record;
    const int& m_indicator;
    WeighingHooks m_hooks;
    Deel m_part = Deel::Whole;
    bool m_saved = false;
    QString m_readingText;
    int m_emptyBridge = 0; ///< the indicator at whose empty bridge the last reading ended
    BridgeClaim m_bridge;
    quint64 m_weighedStay = 0; ///< the stay whose truck the last reading weighed
    WeightReader m_reader;
    Timer m_timer{[this] { tick(); }};
    std::optional<CommitInDoubtError> m_inDoubt; ///< the save whose commit's answer was lost
    std::optional<Weeg> m_unsaved;               ///< the record as it was before that save, for a screen that completes
    Timer m_asking{[this] { askServer(); }};
};

} // namespace quendral
