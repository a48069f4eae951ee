#include "lib/settings/device_tables.h"

#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/outputs.h"
#include "schema/weegbrug_werkpost.h"

namespace quendral {

SeriesMadeOnUse<IndicatorSetup, 9> tSlave;
SeriesMadeOnUse<TouchDisplaySetup, 4> tSlaveTS;
SeriesMadeOnUse<BadgeReaderSetup, 9> tBadge;
Series<TagReaderSetup, 9> tTagreader;

const CodeList tCommands{{"Drukknop", "PBT"},          {"Open slagboom", "OBR"},    {"Lees badgecode", "RBD"},
                         {"Controle weegbrug", "WCD"}, {"Weging uitvoeren", "RWG"}, {"Ticket afdrukken", "PTK"},
                         {"Boodschap tonen", "SMS"}};

namespace {

template <typename T>
T recordOrBlank(IndexOf<T> index, const QString& code)
{
    return isBlank(code) ? T() : find(index, code.trimmed()).value_or(T());
}

IndicatorSetup indicator(int n)
{
    return {
        .address = NullLead(ms_slaveN[n], 2),
        .name = ms_slavenameN[n].trimmed(),
        .type = sysvar.adtypeN[n].trimmed(),
        .ip = sysvar.gseipN[n].trimmed(),
        .port = sysvar.gseportN[n].trimmed(),
        .prot = IndicatorProtocol(sysvar.gseNprot[n]),
        .Regs = recordOrBlank(Aanduid::code, sysvar.adtypeN[n]),
    };
}

TouchDisplaySetup touchDisplay(int n)
{
    return {
        .address = NullLead(sysvar.rtuslaveN[n], 2),
        .name = sysvar.rtuslavenameN[n],
        .type = sysvar.rtutypeN[n].trimmed(),
        .RegsTS = recordOrBlank(Touchscreen::code, sysvar.rtutypeN[n]),
    };
}

BadgeReaderSetup badgeReader(int n)
{
    return {
        .address = NullLead(sysvar.badgeslaveN[n], 2),
        .name = sysvar.badgenameN[n],
        .firma = sysvar.badgefirmaN[n],
        .prot = sysvar.badgeprotN[n] == 0 ? BadgeProtocol::Serial : BadgeProtocol(sysvar.badgeprotN[n]),
        .ip = sysvar.badgeipN[n],
        .ParRec = recordOrBlank(Badgepar::code, sysvar.badgeparN[n]),
    };
}

TagReaderSetup tagReader(int n)
{
    if (!sysvar.tagreaderN[n])
        return {};
    return {true, sysvar.tagreaderN_omschrijving[n], sysvar.tagreaderN_ip[n], sysvar.tagreaderN_port[n]};
}

template <typename Table, typename Setup>
void fill(Table& table, int devices, Setup (*describe)(int))
{
    for (int n = 1; n <= Table::count(); ++n)
        table[n] = n <= devices ? describe(n) : Setup{};
}

} // namespace

std::vector<std::string> deviceReadsAhead()
{
    return {keyReadStatement(Aanduid::code), keyReadStatement(Touchscreen::code), keyReadStatement(Badgepar::code),
            keyReadStatement(Outputs::code), keyReadStatement(Weegbrug_werkpost::naam)};
}

void buildDeviceTables()
{
    fill(tSlave, sysvar.aanduiderN.count(), indicator);
    fill(tSlaveTS, sysvar.rtutouchscreenN.count(), touchDisplay);
    fill(tBadge, sysvar.badgeN.count(), badgeReader);
    fill(tTagreader, sysvar.tagreaderN.count(), tagReader);
}

Series<IndicatorSetup, 9> indicatorsAsSet()
{
    Series<IndicatorSetup, 9> table;
    fill(table, sysvar.aanduiderN.count(), indicator);
    return table;
}

Series<TouchDisplaySetup, 4> touchDisplaysAsSet()
{
    Series<TouchDisplaySetup, 4> table;
    fill(table, sysvar.rtutouchscreenN.count(), touchDisplay);
    return table;
}

Series<BadgeReaderSetup, 9> badgeReadersAsSet()
{
    Series<BadgeReaderSetup, 9> table;
    fill(table, sysvar.badgeN.count(), badgeReader);
    return table;
}

} // namespace quendral
