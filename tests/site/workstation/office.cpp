/*
 * Plays the office beside the lanes, and answers from the dossier what a lane has to know about a
 * truck. The free functions keep no state of their own and go by plate or badge number.
 * `Office::step` acts once in every 5 to 60 seconds of the test clock: it saves the silo and
 * customer that the previous turn read, reads two others, and now and then runs a list.
 */
#include "site/workstation/office.h"

#include "lib/text/text.h"
#include "platform/db/data.h"
#include "schema/badges.h"
#include "schema/codes/weighing.h"
#include "schema/tarra.h"
#include "schema/weeg2.h"
#include "support/report/printed.h"

namespace quendral::site {
namespace {

constexpr auto weighingList = R"(
title "Wegingen"
column wg_nr
column wg_nrplaat
column wg_klnam
column wg_netto sum
)";

void noteTare(const Truck& truck)
{
    // Starts from the stored record when there is one, so that the save keeps its other fields.
    Tarra vehicle = find(Tarra::code, truck.plate).value_or(Tarra());
    vehicle.tar_nrplaat = truck.plate;
    vehicle.tar_gewicht = truck.tare;
    save(vehicle);
}

void handOutBadge(const Truck& truck)
{
    Badges card = find(Badges::badgenr, truck.badge).value();
    card.bd_nrplaat = truck.plate;
    card.bd_soort = truck.soort();
    card.bd_klt = truck.customer;
    card.bd_prod = truck.product;
    card.bd_vasttar = truck.hasKnownTare;
    update(card);
}

} // namespace

void registerAtGate(const Truck& truck)
{
    if (truck.hasKnownTare)
        noteTare(truck);
    if (!truck.badge.isEmpty())
        handOutBadge(truck);
}

bool isStored(const Crossing& crossing)
{
    // An open weighing proves only that an earlier passage was stored. For a truck whose last
    // passage is 1, an open record therefore counts at passage 0, but at passage 1 it must be
    // complete.
    const auto counts = [&](const auto& wg) {
        return wg && (wg->wg_status == WeegStatus::Complete || !crossing.truck.isLast(crossing.passage));
    };
    return counts(find(Weeg::nrplaat, crossing.truck.plate)) || counts(find(Weeg2::nrplaat, crossing.truck.plate));
}

QString openWeighingOf(const Truck& truck)
{
    return find(Weeg::plaat, WeegStatus::Open, truck.plate).value_or(Weeg()).wg_code;
}

void Office::step()
{
    if (!m_nextTurn.hasPassed())
        return;
    // Set before the work, so that a turn that throws also waits for its next time.
    m_nextTurn.setIn(m_world.dice.between(5s, 60s));
    saveEdits();
    beginEdits();
    // A list every ten turns on average, and never more than fifteen apart, so that even a short run has its lists
    // beside the lanes. One that finds no weighing yet is run at the next turn.
    if (--m_turnsToList <= 0 && listLatestWeighings())
        m_turnsToList = m_world.dice.between(5, 15);
}

void Office::saveEdits()
{
    // Both are taken out before the updates, so a record whose update throws is not tried again at
    // the next turn.
    auto silo = std::exchange(m_silo, {});
    auto customer = std::exchange(m_customer, {});
    if (!silo || !customer)
        return;
    silo->sl_oms = customer->kl_wpl = "PLAATS " + QString::number(m_world.dice.between(1, 9'999));
    update(*silo, OnConflict::Overwrite);
    update(*customer, OnConflict::Overwrite);
}

void Office::beginEdits()
{
    m_silo = find(Silo::code, NullLead(m_world.dice.between(1, products), 6));
    m_customer = find(Klpx::code, NullLead(m_world.dice.between(1, customers), 6));
}

bool Office::listLatestWeighings()
{
    constexpr int rows = 50;
    // An empty table gives an empty code, which reads as 0.
    const int last = Cursor(Weeg::code).lastRecord().value_or(Weeg()).wg_code.toInt();
    if (last == 0)
        return false;
    // With 120 as the last number the range starts at 70; with 30 the maximum keeps it from going
    // below 0.
    runReportSource(weighingList, Cursor(Weeg::code).range(NullLead(std::max(last - rows, 0), 8), NullLead(last, 8)));
    m_world.tell(Event::Kind::Listed);
    return true;
}

} // namespace quendral::site
