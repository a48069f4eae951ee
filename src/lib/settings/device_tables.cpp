/*
 * Turns the numbered device settings in `sysvar` and `ms_slaveN` into one record per device,
 * joined with the dossier row that its type or parameter code names. One describing function per
 * kind of device makes a record, and fill() runs it over a table. buildDeviceTables() fills the
 * shared tables that way, while the AsSet functions fill a fresh local table from the settings of
 * that moment and leave the shared ones untouched.
 */
#include "lib/settings/device_tables.h"

#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/outputs.h"
#include "schema/weegbrug_werkpost.h"

#include <map>

namespace quendral {

SeriesMadeOnUse<IndicatorSetup, 9> tSlave;
SeriesMadeOnUse<TouchDisplaySetup, 4> tSlaveTS;
SeriesMadeOnUse<BadgeReaderSetup, 9> tBadge;
// Tag readers hold no record of a dossier table, so a plain Series does here.
Series<TagReaderSetup, 9> tTagreader;

const CodeList tCommands{{"Drukknop", "PBT"},          {"Open slagboom", "OBR"},    {"Lees badgecode", "RBD"},
                         {"Controle weegbrug", "WCD"}, {"Weging uitvoeren", "RWG"}, {"Ticket afdrukken", "PTK"},
                         {"Boodschap tonen", "SMS"}};

namespace {

/// The rows of the devices' kinds, each read once while a table is made: bridges and readers mostly share a kind.
template <typename T>
class RowsOfCodes {
public:
    explicit RowsOfCodes(IndexOf<T> index) : m_index(index) {}

    /// A blank row for a blank code, or one that the dossier lacks.
    const T& operator()(const QString& code)
    {
        const QString key = code.trimmed();
        auto found = m_rows.find(key);
        // A code that was not found is kept as a blank row too, so it is not looked up again.
        // References into a std::map stay valid when later codes are added.
        if (found == m_rows.end())
            found = m_rows.emplace(key, key.isEmpty() ? T() : find(m_index, key).value_or(T())).first;
        return found->second;
    }

private:
    IndexOf<T> m_index;
    std::map<QString, T> m_rows;
};

IndicatorSetup indicator(int n, RowsOfCodes<Aanduid>& kinds)
{
    return {
        .address = NullLead(ms_slaveN[n], 2),
        .name = ms_slavenameN[n].trimmed(),
        .type = sysvar.adtypeN[n].trimmed(),
        .ip = sysvar.gseipN[n].trimmed(),
        .port = sysvar.gseportN[n].trimmed(),
        .prot = IndicatorProtocol(sysvar.gseNprot[n]),
        .Regs = kinds(sysvar.adtypeN[n]),
    };
}

TouchDisplaySetup touchDisplay(int n, RowsOfCodes<Touchscreen>& kinds)
{
    return {
        .address = NullLead(sysvar.rtuslaveN[n], 2),
        .name = sysvar.rtuslavenameN[n],
        .type = sysvar.rtutypeN[n].trimmed(),
        .RegsTS = kinds(sysvar.rtutypeN[n]),
    };
}

BadgeReaderSetup badgeReader(int n, RowsOfCodes<Badgepar>& parameters)
{
    // Protocol 0 counts as Serial, so 0 and 1 both give Serial and 2 gives Tcp.
    return {
        .address = NullLead(sysvar.badgeslaveN[n], 2),
        .name = sysvar.badgenameN[n],
        .firma = sysvar.badgefirmaN[n],
        .prot = sysvar.badgeprotN[n] == 0 ? BadgeProtocol::Serial : BadgeProtocol(sysvar.badgeprotN[n]),
        .ip = sysvar.badgeipN[n],
        .ParRec = parameters(sysvar.badgeparN[n]),
    };
}

TagReaderSetup tagReader(int n)
{
    // A reader that is switched off gives a wholly blank record, even when its address and port
    // are still set.
    if (!sysvar.tagreaderN[n])
        return {};
    return {true, sysvar.tagreaderN_omschrijving[n], sysvar.tagreaderN_ip[n], sysvar.tagreaderN_port[n]};
}

template <typename Table, typename Describe>
void fill(Table& table, int devices, Describe describe)
{
    // Every place is assigned, so refilling also clears old records. With 9 places and 4 devices,
    // 1 to 4 are described and 5 to 9 become blank, without asking the settings for a number
    // beyond their own count.
    for (int n = 1; n <= Table::count(); ++n)
        table[n] = n <= devices ? describe(n) : decltype(describe(n)){};
}

void fillIndicators(auto& table)
{
    // Lives for one fill only: devices of the same kind share one read, and the next fill reads
    // the rows afresh.
    RowsOfCodes<Aanduid> kinds(Aanduid::code);
    fill(table, sysvar.aanduiderN.count(), [&](int n) { return indicator(n, kinds); });
}

void fillTouchDisplays(auto& table)
{
    RowsOfCodes<Touchscreen> kinds(Touchscreen::code);
    fill(table, sysvar.rtutouchscreenN.count(), [&](int n) { return touchDisplay(n, kinds); });
}

void fillBadgeReaders(auto& table)
{
    RowsOfCodes<Badgepar> parameters(Badgepar::code);
    fill(table, sysvar.badgeN.count(), [&](int n) { return badgeReader(n, parameters); });
}

} // namespace

std::vector<std::string> deviceReadsAhead()
{
    return {keyReadStatement(Aanduid::code), keyReadStatement(Touchscreen::code), keyReadStatement(Badgepar::code),
            keyReadStatement(Outputs::code), keyReadStatement(Weegbrug_werkpost::naam)};
}

void buildDeviceTables()
{
    // Needs the settings loaded first, the `ms_` variables included, since indicators take their
    // address and name from those; LeesSysteem() keeps that order.
    fillIndicators(tSlave);
    fillTouchDisplays(tSlaveTS);
    fillBadgeReaders(tBadge);
    fill(tTagreader, sysvar.tagreaderN.count(), tagReader);
}

Series<IndicatorSetup, 9> indicatorsAsSet()
{
    Series<IndicatorSetup, 9> table;
    fillIndicators(table);
    return table;
}

Series<TouchDisplaySetup, 4> touchDisplaysAsSet()
{
    Series<TouchDisplaySetup, 4> table;
    fillTouchDisplays(table);
    return table;
}

Series<BadgeReaderSetup, 9> badgeReadersAsSet()
{
    Series<BadgeReaderSetup, 9> table;
    fillBadgeReaders(table);
    return table;
}

} // namespace quendral
