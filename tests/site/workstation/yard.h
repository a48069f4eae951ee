#pragma once

#include "site/workstation/world.h"

namespace quendral::site {

/// A truck on its way over a bridge.
struct Crossing {
    Truck truck;
    int passage = 0;
    /// The workstation was killed since the truck came, so this passage may have been stored already.
    bool isInDoubt = false;
};

/// The trucks that are not on a bridge: those still to come, and those that load or unload between two weighings.
class Yard {
public:
    explicit Yard(World& world);

    /// The next in line, if any is ready.
    std::optional<Crossing> next();
    void takeBack(const Crossing& made);

    bool isEmpty() const { return m_waiting.empty() && !hasMoreToCome(); }
    /// Since this process started.
    int trucksGone() const { return m_gone; }

private:
    bool hasMoreToCome() const;

    World& m_world;
    std::deque<std::pair<Moment, Crossing>> m_waiting;
    int m_nextTruck = m_world.briefing.nextTruck;
    int m_gone = 0;
};

} // namespace quendral::site
