/*
 * Builds up the truth about a run from the events of the workstations. note sends each event to a
 * handler, which updates the visit of a truck, the traffic of its workstation or the counts in
 * outcome, and adds a finding when events contradict each other. briefing turns the same state
 * into what a workstation needs to know, including which trucks are still on site. Passages are
 * shared by pointer between visits and traffic, so a mark set through one is seen through the
 * other.
 */
#include "site/simulation/ledger.h"

#include "schema/codes/weighing.h"

#include <span>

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
    case NotStored: notePassage(workstation, event); break;
    case Ticket: noteTicket(workstation, event); break;
    case LineFault: noteLineFault(workstation, event.number); break;
    case DiskFull: ++outcome.fullDisks; break;
    case Failure: noteBreakdown(workstation); break;
    case Kill:
        noteBreakdown(workstation);
        // Only a kill starts a new life; a Failure marks the passages but leaves this count alone.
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
    // This is a copy, so onSite is worked out afresh on each call. With nextTruck 3, truck 0 gone,
    // truck 1 after one passage and truck 2 not seen yet, it becomes {1: 1, 2: 0}.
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
    // One above the highest number seen, and it never drops: truck 7 before truck 5 gives 8, and 5
    // then counts as on site with no passages.
    briefing.nextTruck = std::max(briefing.nextTruck, number + 1);
    const QString plate = Truck::plateOf(workstation, number);
    if (!visits.contains(plate))
        visits.emplace(plate, Visit{Truck(briefing.plan, workstation, number)});
    return visits.at(plate);
}

void Ledger::notePassage(int workstation, const Event& event)
{
    Visit& visit = visitOf(workstation, event.number);
    Passage& passage = visit.passages.at(visit.passagesMade);
    if (event.kind == Event::Kind::Arrived) {
        // A truck can arrive again for the same passage, for instance after a try that stored
        // nothing. The first day is kept, so the span up to departure covers the whole stay.
        if (passage.arrived.isEmpty())
            passage.arrived = event.day;
        passage.lane = event.text.toInt();
        passage.departuresBefore = m_traffic[workstation].departures.size();
        // The pointer is kept until departure and beyond, so a visit must stay at its address once
        // it is made.
        m_traffic[workstation].onBridges.insert(&passage);
    } else if (event.kind == Event::Kind::NotStored) {
        // The passage is not counted as made and stays on the bridge, so the next try continues
        // with the same one.
        ++outcome.triedAgain;
        if (!passage.tickets.isEmpty())
            outcome.findings << visit.truck.plate + " has a ticket of a weighing that was lost";
    } else {
        noteDeparture(workstation, visit, event);
    }
}

void Ledger::noteDeparture(int workstation, Visit& visit, const Event& event)
{
    // Takes the current passage and then raises the count, so the hasLeft below already includes
    // this departure.
    Passage& passage = visit.passages.at(visit.passagesMade++);
    passage.left = event.day;
    outcome.acrossMidnight += passage.left != passage.arrived;
    outcome.trucks += visit.hasLeft();
    ++(event.kind == Event::Kind::Released ? outcome.releasedByBarrier : outcome.wavedOn);
    // A barrier may stay down only if a line fault on its lane or a breakdown struck while the
    // truck was there.
    if (event.kind == Event::Kind::WavedOn && !passage.metLineFault && !passage.metBreakdown)
        outcome.findings << "The barrier stayed down without a cause for " + visit.truck.plate;

    m_traffic[workstation].departures.push_back(&passage);
    m_traffic[workstation].onBridges.erase(&passage);
}

void Ledger::noteLineFault(int workstation, int lane)
{
    ++outcome.lineFaults;
    // A fault on lane 2 marks the passages on lane 2, and everyLane marks all on this
    // workstation's bridges.
    for (Passage* passage : m_traffic[workstation].onBridges)
        passage->metLineFault |= lane == passage->lane || lane == Event::everyLane;
}

void Ledger::noteBreakdown(int workstation)
{
    const Traffic& traffic = m_traffic[workstation];
    for (Passage* passage : traffic.onBridges)
        passage->metBreakdown = true;
    // Trucks that have left may still have a ticket waiting. With five departures and firstQueued
    // 3, those at 3 and 4 are marked.
    for (Passage* passage : std::span(traffic.departures).subspan(traffic.firstQueued))
        passage->metBreakdown = true;
}

/// A ticket starts with the plate and the type of its weighing.
void Ledger::noteTicket(int workstation, const Event& event)
{
    const QString& text = event.text;
    if (event.number != 2)
        ++outcome.tickets;
    const auto found = visits.find(text.section(u' ', 0, 0));
    if (found == visits.end()) {
        outcome.findings << "A ticket is of no truck: " + text;
        return;
    }
    const bool isSecond = text.section(u' ', 1, 1).toInt() == WeegType::Second;
    // The ticket of a second weighing belongs to the last passage, and any other to the first.
    Passage& passage = found->second.passages.at(isSecond ? found->second.truck.passages() - 1 : 0);
    // This comes before the return because an event with number 2 brings no ticket, only the
    // notice that one may repeat.
    passage.mayRepeat |= event.number != 0;
    if (event.number == 2)
        return;
    // Looked up before the text is added, or every ticket would count as a repeat.
    if (passage.tickets.contains(text))
        ++outcome.ticketsTwice;
    passage.tickets << text;
    // Departures from before this truck arrived are taken as done with their tickets: if it came
    // after four, the queue now starts at index 4.
    m_traffic[workstation].firstQueued = passage.departuresBefore;
}

void Ledger::noteMemory(int workstation, int pages)
{
    // emplace keeps the first reading of a workstation as its base. 1000 pages and later 1500 give
    // a growth of 1.5, and outcome keeps the highest over all workstations.
    if (const auto [first, isFirst] = m_firstMemory.emplace(workstation, pages); !isFirst)
        outcome.memoryGrowth = std::max(outcome.memoryGrowth, double(pages) / first->second);
}

} // namespace quendral::site
