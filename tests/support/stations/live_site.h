#pragma once

#include "devices/centre/comm_centre.h"
#include "lib/interaction/forms.h"
#include "sim/site.h"
#include "support/lib/scripted_messages.h"
#include "support/lib/test_dossier.h"

namespace quendral {

/// A new dossier whose station windows talk to simulated indicators through pseudo-terminals, on the real clock.
class LiveSite {
public:
    explicit LiveSite(int indicators, IndicatorProtocol protocol = IndicatorProtocol::Ascii, bool legalMemory = false);
    ~LiveSite();

    /// Runs the event loop for that long, or until the condition holds; true when it does.
    static bool run(Milliseconds span, const std::function<bool()>& until = {});

private:
    ScriptedMessages m_user;
    TestDossier m_dossier{ShippedRows::Starter};

public:
    sim::Site simulator;

private:
    FormOpener* m_previousOpener;
    CentrePanel m_panel;
    std::optional<CommCentre> m_centre;
};

} // namespace quendral
