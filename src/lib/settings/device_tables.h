#pragma once

#include "lib/appl/code_lists.h"
#include "lib/settings/series.h"
#include "schema/aanduid.h"
#include "schema/badgepar.h"
#include "schema/touchscreen.h"

namespace quendral {

// The devices as the settings described them at start-up, by their numbers. Addresses have two digits. A record whose
// code is not in its table stays blank.

/// How an indicator is spoken to: `sysvar.gseNprot`.
enum class IndicatorProtocol { Ascii = 1, Rtu = 2, Korvalen = 3, Tcp = 4, Vanst = 5, Orbisant = 6 };

/// How a badge reader is reached: `sysvar.badgeprotN`.
enum class BadgeProtocol { Serial = 1, Tcp = 2 };

struct IndicatorSetup {
    QString address;
    QString name;
    QString type;
    QString ip;
    QString port;
    IndicatorProtocol prot = IndicatorProtocol::Ascii;
    Aanduid Regs; ///< its registers and coils
};

struct TouchDisplaySetup {
    QString address;
    QString name;
    QString type;
    Touchscreen RegsTS; ///< its registers and coils
};

struct BadgeReaderSetup {
    QString address;
    QString name;
    QString firma; ///< the firm code that the terminal is initialised with
    BadgeProtocol prot = BadgeProtocol::Serial;
    QString ip;
    Badgepar ParRec; ///< its parameters
};

struct TagReaderSetup {
    bool on = false;
    QString description;
    QString ip;
    QString port;
};

extern SeriesMadeOnUse<IndicatorSetup, 9> tSlave; ///< 1 to 4 are filled
extern SeriesMadeOnUse<TouchDisplaySetup, 4> tSlaveTS;
extern SeriesMadeOnUse<BadgeReaderSetup, 9> tBadge; ///< 1 to 6 are filled
extern Series<TagReaderSetup, 9> tTagreader;        ///< those of 1 to 4 that are on are filled

/// The commands of the site terminals, with their mnemonics.
extern const CodeList tCommands;

/// Builds the tables above from the settings and the dossier; part of LeesSysteem().
void buildDeviceTables();
/// The reads of the devices' rows as the lanes' windows open, of their outputs schemas and of the workstations that
/// hold the bridges, for the worker that opens the dossier to prepare.
std::vector<std::string> deviceReadsAhead();

/// The devices as the settings describe them now, for the lists that name them: the tables above hold them as the
/// program started, and the lines work with those until the next start.
Series<IndicatorSetup, 9> indicatorsAsSet();
Series<TouchDisplaySetup, 4> touchDisplaysAsSet();
Series<BadgeReaderSetup, 9> badgeReadersAsSet();

} // namespace quendral
