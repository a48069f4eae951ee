#pragma once

#include "site/simulation/event.h"
#include "site/simulation/plan.h"

namespace quendral::site {

/// What a run has come to.
struct Outcome {
    int trucks = 0; ///< that have left
    int releasedByBarrier = 0;
    int wavedOn = 0;
    int tickets = 0;
    int lists = 0;
    int lineFaults = 0;
    int fullDisks = 0;
    int kills = 0;
    int killsInTransaction = 0;
    int serverRestarts = 0;
    int workstations = 0; ///< that weighed to the end
    /// Resident memory at the end against after the first 1,000 trucks; 0 when no process has lived that long.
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
    Visit& visitOf(int workstation, int number);
    void notePassage(Visit& visit, const Event& event);
    void noteTicket(const QString& text);
    void noteMemory(int workstation, int pages);

    std::vector<Briefing> m_workstations;
    std::map<int, int> m_firstMemory;
};

} // namespace quendral::site
