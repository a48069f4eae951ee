#pragma once

#include "site/workstation/world.h"
#include "support/stations/test_site.h"

#include <list>

namespace quendral::site {

/// Spoils the traffic of a device, or unplugs a port, for a while. Faults overlap, and count once they have hit.
class LineFaults {
public:
    LineFaults(World& world, TestSite& site) : m_world(world), m_site(site) {}

    void step();

private:
    struct Spell {
        const void* victim;
        /// As in its event.
        int lane;
        Moment ends;
        /// Puts it right, and says whether anything was hit.
        std::function<bool()> mend;
    };

    void spoil(sim::Device& device, int lane);
    void unplug(int port);
    bool isVictim(const void* candidate) const;
    void begin(const void* victim, int lane, Milliseconds span, std::function<bool()> mend);

    World& m_world;
    TestSite& m_site;
    Moment m_next;
    std::list<Spell> m_spells;
};

} // namespace quendral::site
