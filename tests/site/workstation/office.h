#pragma once

#include "schema/klpx.h"
#include "schema/silo.h"
#include "site/workstation/yard.h"

namespace quendral::site {

/// Gives a truck its badge and notes its tare, as far as it has those. Doing so again changes nothing.
void registerAtGate(const Truck& truck);
/// Whether the weight of this passage is in the dossier.
bool isStored(const Crossing& crossing);
/// The code of the operator's first weighing; empty when there is none.
QString openWeighingOf(const Truck& truck);

/// Edits master data and runs lists while the lanes weigh. A record stays open from one turn to the next, so its stock
/// is out of date by the time that it is saved.
class Office {
public:
    explicit Office(World& world) : m_world(world), m_turnsToList(world.dice.between(5, 15)) {}

    void step();

private:
    void saveEdits();
    void beginEdits();
    /// False when there is nothing to list yet.
    bool listLatestWeighings();

    World& m_world;
    Moment m_nextTurn;
    int m_turnsToList;
    std::optional<Silo> m_silo;
    std::optional<Klpx> m_customer;
};

} // namespace quendral::site
