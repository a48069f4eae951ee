#pragma once

#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "platform/base/paths.h"
#include "platform/io/ports/pseudo_terminal.h"

#include <QFile>

#include <array>
#include <functional>

namespace quendral {

/// A program as a site runs it: the core, an edition, the invoicing package.
struct Program {
    const char* name;
    std::function<void()> choose; ///< sets what makes it the dossier's, before its window is made
    bool weighbridges = true;     ///< whether it has the stations
};

/// Each edition as README.md turns it on, beside the shipped dossier's own, the plain program and the invoicing
/// package.
inline const Program programs[] = {
    {"Qerna", [] {}},
    {"Plain", [] { sysvar.weeg_versie = "-"; }},
    {"Pemra",
     [] {
         sysvar.weeg_versie = "Pemra";
         sysvar.user_import_routine = "PEMRA";
     }},
    {"Kalmuren", [] { sysvar.weeg_versie = "Kalmuren"; }},
    {"Hovecht",
     [] {
         sysvar.weeg_versie = "Hovecht";
         sysvar.deelweeg = true;
     }},
    {"Olvaq", [] { sysvar.weeg_versie = "Olvaq"; }},
    {"Korvi", [] { sysvar.weeg_versie = "Korvi"; }},
    {"Rulvana",
     [] {
         sysvar.weeg_versie = "Rulvana";
         sysvar.rulvana_kalk_klant = "000001";
     }},
    {"Soil", [] { sysvar.weeg_versie = "grondrecyclage"; }},
    {"Sardok",
     [] {
         sysvar.weeg_versie = "-";
         appl.progname = "SARDOK";
         appl.menu = "SARDOK.MPR";
     }},
    {"Dravo", [] { appl.progname = "DRAVO"; }},
    {"Routines",
     [] {
         sysvar.expimpbar = true;
         sysvar.user_import_routine = "TIRVESK";
     }},
    {"Invoicing",
     [] {
         appl.trevinox = false;
         appl.fact = true;
     },
     false},
};

/// The demo's devices on lines that nobody answers, and at addresses where nobody listens, written into ports.ini
/// while it lives: the stations open off-line, as wide as they are on the site.
class DemoDevices {
public:
    DemoDevices()
    {
        QByteArray ports;
        for (size_t n = 0; n < m_lines.size(); ++n) {
            m_lines[n].open();
            ports += QString("COM%1=%2\n").arg(n + 1).arg(m_lines[n].device()).toUtf8();
        }
        ports += "INDICATOR2=127.0.0.1:1\nTAGREADER1=127.0.0.1:1\nBADGETCP4=127.0.0.1:1\n";
        QFile file(resolvePath("ports.ini"));
        m_ready = file.open(QIODevice::WriteOnly) && file.write(ports) == ports.size();
    }

    bool isReady() const { return m_ready; }

private:
    std::array<PseudoTerminal, 4> m_lines;
    bool m_ready = false;
};

} // namespace quendral
