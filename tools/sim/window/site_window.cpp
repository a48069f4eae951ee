/*
 * Puts the panels of all devices of a site in one window: the bridges in one set of tabs, the
 * other devices in a second one beside it, and the list of ports below. The panels keep references
 * to the devices, so the site must outlive the window.
 */
#include "sim/window/site_window.h"

#include "lib/translation/translation.h"
#include "sim/window/panels.h"
#include "ui/style/style.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTabWidget>

namespace quendral::sim {
namespace {

// The caption needs a %1 for the number, which is the count of tabs before this one is added, plus
// one.
template <class Kind>
QTabWidget* tabsFor(const std::vector<Kind*>& devices, const QString& caption, QWidget* (*panelFor)(Kind&))
{
    auto* tabs = new QTabWidget;
    for (Kind* device : devices)
        tabs->addTab(panelFor(*device), caption.arg(tabs->count() + 1));
    return tabs;
}

} // namespace

SiteWindow::SiteWindow(Site& site)
{
    setWindowTitle("Quendral - " + translated("Simulator"));
    auto* devices = new QHBoxLayout;
    devices->setSpacing(spacing::betweenColumns);
    if (!site.indicators.empty())
        devices->addWidget(tabsFor(site.indicators, translated("Weegbrug %1"), bridgePanel), 1);
    QTabWidget* beside = tabsFor(site.terminals, translated("Badgelezer %1"), terminalPanel);
    for (std::size_t n = 0; n < site.tagReaders.size(); ++n)
        beside->addTab(tagReaderPanel(*site.tagReaders[n]), translated("Tagreader %1").arg(n + 1));
    // The numbers go on after the terminals on the port: with three of those, the first on TCP is
    // 4.
    for (std::size_t n = 0; n < site.tcpTerminals.size(); ++n)
        beside->addTab(tcpTerminalPanel(*site.tcpTerminals[n]),
                       translated("Badgelezer TCP %1").arg(site.terminals.size() + n + 1));
    // Goes in front of the tabs that are already there.
    if (site.yard)
        beside->insertTab(0, yardPanel(*site.yard), translated("Terrein"));
    for (std::size_t n = 0; n < site.touchPanels.size(); ++n)
        beside->addTab(touchPanel(*site.touchPanels[n]), translated("Touchdisplay %1").arg(n + 1));
    // The site must have its printer by now, as the pointer is followed without a test.
    addPrinterPanel(*site.printer, *beside);
    devices->addWidget(beside);

    auto* ports = new QLabel(site.ports.join("    "));
    setTextColour(ports, colourOf(Tone::Muted));
    auto* column = new QVBoxLayout(this);
    // The stretch gives all extra height to the devices, and none to the line of ports.
    column->addLayout(devices, 1);
    column->addWidget(ports);
}

} // namespace quendral::sim
