#pragma once

#include "site/simulation/event.h"
#include "site/simulation/plan.h"

namespace quendral::site {

/// What a run has come to.
struct Outcome {
    int trucks = 0; ///< that have left
    int releasedByBarrier = 0;
    int wavedOn = 0;
    int triedAgain = 0;
    int acrossMidnight = 0; ///< passages
    int tickets = 0;
    /// Tickets that came out again for a passage that had one already.
    int ticketsTwice = 0;
    int lists = 0;
    int lineFaults = 0;
    int fullDisks = 0;
    int kills = 0;
    int killsInTransaction = 0;
    int serverRestarts = 0;
    int workstations = 0; ///< that weighed to the end
    /// Resident memory at the end against after the first 2,500 trucks; 0 when no process has lived that long.
    double memoryGrowth = 0;
    /// A line for each weighing that is lost, doubled or wrong, and for whatever else should not have happened.
    QStringList findings;

    bool operator==(const Outcome&) const = default;
};

/// The trucks of a run and what happened to them. It lives in the supervising process, and never reads the dossier.
class Ledger {
public:
    struct Passage {
        Date arrived, left;
        QStringList tickets;
        int lane = 0;
        /// The trucks that had left the workstation's bridges when this one came.
        size_t departuresBefore = 0;
        /// The line to its indicator failed while the truck stood there, which may keep a barrier down.
        bool metLineFault = false;
        /// The workstation was killed or its database failed before the ticket was due.
        bool metBreakdown = false;
        /// Its ticket came out just before a kill, which may have come before it was marked printed.
        bool mayRepeat = false;
    };

    struct Visit {
        Truck truck;
        int passagesMade = 0;
        std::array<Passage, 2> passages{};

        bool hasLeft() const { return passagesMade == truck.passages(); }
    };

    explicit Ledger(const Plan& plan);

    void note(int workstation, const Event& event);
    /// For the next start of a workstation.
    Briefing briefing(int workstation) const;

    /// By plate.
    std::map<QString, Visit> visits;
    Outcome outcome;

private:
    /// At one workstation.
    struct Traffic {
        std::set<Passage*> onBridges;
        std::vector<Passage*> departures;
        /// A barrier does not wait for the receipt printer: from this departure on, tickets may still be in its queue.
        size_t firstQueued = 0;
    };

    Visit& visitOf(int workstation, int number);
    void notePassage(int workstation, const Event& event);
    void noteDeparture(int workstation, Visit& visit, const Event& event);
    void noteLineFault(int workstation, int lane);
    void noteBreakdown(int workstation);
    void noteTicket(int workstation, const Event& event);
    void noteMemory(int workstation, int pages);

    std::vector<Briefing> m_workstations;
    std::map<int, Traffic> m_traffic;
    std::map<int, int> m_firstMemory;
};

} // namespace quendral::site
