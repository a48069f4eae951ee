#pragma once

#include "support/stations/cycle_site.h"
#include "support/stations/site_test.h"

namespace quendral {

/// Plays scripts on lane 1, which has both barriers and push buttons, and an extended terminal. Steps end with ";".
///
/// - `set name=value ...` (a "~" in a value is a blank): a setting, or a field of the lane (ad_), its reader (bp_) or a
/// row that `is` can see.
///   Whatever comes first after the leading `set`s starts the site.
/// - The driver: `on KG`, `off`, `badge [NUMBER]`, `button`, `reset`, `block PHOTOCELL`, `unblock PHOTOCELL`, `input
/// NUMBER` (of the reader);
///   on the terminal `type TEXT`, `go`, `stop`; on the indicator `key TEXT`, `ok`, `cancel`.
/// - The operator: `yes`, `no`. And `wait SECONDS`.
/// - `terminal TEXT`, `display TEXT`, `printed TEXT` and `state NUMBER` wait until that is so.
/// - `unprinted TEXT` checks that no ticket so far holds it.
/// - `ahead`, `back` and `shut` wait for the end of the cycle, and check which barrier opened.
/// - `weigh KG` is `on KG; badge; ahead; off`.
/// - `is name=value ...` checks the newest weighing, badge 1, the row of CycleSite's other tables, or a table's row
/// count.
class CycleTest : public SiteTest {
protected:
    explicit CycleTest(Engine engine = Engine::Embedded, IndicatorProtocol protocol = IndicatorProtocol::Ascii);
    ~CycleTest() override { site.stop(); }

    void play(const QString& script);
    void until(const QString& what, const std::function<bool()>& condition);

    const IndicatorProtocol protocol;
    CycleSite cycles;
    IndicatorSetup& lane = site.addLane(1, protocol);
    BadgeReaderSetup& reader = site.addReader(1);
    WeighingCycle& row = gse[1].Cyclussen;

private:
    void perform(const QString& verb, const QString& argument);
    void set(const QString& name, const QString& value);
    void check(const QString& name, const QString& value);
    void presentBadge(const QString& number);
    void keyIn(const QString& text);
    void confirm(bool ok);
    void awaitEnd(bool ahead, bool back);

    bool m_started = false;
};

} // namespace quendral
