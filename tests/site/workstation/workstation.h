#pragma once

#include "sim/devices/receipt_printer.h"
#include "site/workstation/bridge.h"
#include "site/workstation/line_faults.h"
#include "site/workstation/office.h"
#include "support/lib/scripted_forms.h"
#include "support/lib/scripted_messages.h"
#include "support/lib/test_dossier.h"

namespace quendral::site {

/// The program's modules with four lanes and a receipt printer, and the people and faults around them.
class Workstation {
public:
    Workstation(World& world, const DatabaseLocation& location);
    ~Workstation();

    /// Until the last truck has left, or a lane hangs.
    void work();

private:
    void installLanes();
    void printOnIndicators();
    void step();
    void collectTickets(bool beforeKill = false);
    void attempt(const std::function<void()>& action);
    void judge(const std::exception& failure);
    void tellMemory() const;

    World& m_world;
    ScriptedMessages m_user;
    TestDossier m_dossier;
    /// The stations and readers run without their windows.
    std::optional<ScriptedForms> m_forms;
    TestSite m_site{m_world.clock};
    sim::Bus m_printerLine{m_site.devices.ports.plugIn("COM3")};
    sim::ReceiptPrinter& m_printer = m_printerLine.add<sim::ReceiptPrinter>();
    /// Reads what came out of the printer ports of the indicators; it is on no line.
    sim::Bus m_indicatorPaper{m_site.devices.ports.plugIn("COM9")};
    sim::ReceiptPrinter& m_indicatorPrinter = m_indicatorPaper.add<sim::ReceiptPrinter>();
    Yard m_yard{m_world};
    Office m_office{m_world};
    LineFaults m_lineFaults{m_world, m_site};
    std::list<Bridge> m_bridges;
    /// Those of the last step.
    QStringList m_lastTickets;
};

} // namespace quendral::site
