#include "site/simulation/ledger.h"

#include "schema/codes/weighing.h"

namespace quendral::site {

Ledger::Ledger(const Plan& plan)
{
    for (int workstation = 0; workstation < plan.workstations; ++workstation)
        m_workstations.push_back({.plan = plan, .workstation = workstation, .onSite = {}});
}

void Ledger::note(int workstation, const Event& event)
{
    m_workstations[workstation].secondOfYear = event.secondOfYear;
    switch (event.kind) {
        using enum Event::Kind;
    case Arrived:
    case Released:
    case WavedOn:
    case NotStored: notePassage(visitOf(workstation, event.number), event); break;
    case Ticket: noteTicket(event.text); break;
    case LineFault: ++outcome.lineFaults; break;
    case DiskFull: ++outcome.fullDisks; break;
    case Kill:
        ++m_workstations[workstation].life;
        ++outcome.kills;
        outcome.killsInTransaction += event.number;
        break;
    case Memory: noteMemory(workstation, event.number); break;
    case Listed: ++outcome.lists; break;
    case Finding: outcome.findings << event.text; break;
    case Finished: ++outcome.workstations; break;
    }
}

Briefing Ledger::briefing(int workstation) const
{
    Briefing briefing = m_workstations[workstation];
    for (int number = 0; number < briefing.nextTruck; ++number) {
        const auto visit = visits.find(Truck::plateOf(workstation, number));
        if (visit == visits.end() || !visit->second.hasLeft())
            briefing.onSite[number] = visit == visits.end() ? 0 : visit->second.passagesMade;
    }
    return briefing;
}

Ledger::Visit& Ledger::visitOf(int workstation, int number)
{
    Briefing& briefing = m_workstations[workstation];
    briefing.nextTruck = std::max(briefing.nextTruck, number + 1);
    const QString plate = Truck::plateOf(workstation, number);
    if (!visits.contains(plate))
        visits.emplace(plate, Visit{Truck(briefing.plan, workstation, number)});
    return visits.at(plate);
}

void Ledger::notePassage(Visit& visit, const Event& event)
{
    Passage& passage = visit.passages.at(visit.passagesMade);
    if (event.kind == Event::Kind::Arrived) {
        if (passage.arrived.isEmpty())
            passage.arrived = event.day;
    } else if (event.kind == Event::Kind::NotStored) {
        if (!passage.tickets.isEmpty())
            outcome.findings << visit.truck.plate + " has a ticket of a weighing that was lost";
    } else {
        passage.left = event.day;
        ++visit.passagesMade;
        ++(event.kind == Event::Kind::Released ? outcome.releasedByBarrier : outcome.wavedOn);
        outcome.trucks += visit.hasLeft();
    }
}

/// A ticket starts with the plate and the type of its weighing.
void Ledger::noteTicket(const QString& text)
{
    ++outcome.tickets;
    const auto found = visits.find(text.section(u' ', 0, 0));
    if (found == visits.end()) {
        outcome.findings << "A ticket is of no truck: " + text;
        return;
    }
    const bool isSecond = text.section(u' ', 1, 1).toInt() == WeegType::Second;
    found->second.passages.at(isSecond ? found->second.truck.passages() - 1 : 0).tickets << text;
}

void Ledger::noteMemory(int workstation, int pages)
{
    if (const auto [first, isFirst] = m_firstMemory.emplace(workstation, pages); !isFirst)
        outcome.memoryGrowth = std::max(outcome.memoryGrowth, double(pages) / first->second);
}

} // namespace quendral::site
