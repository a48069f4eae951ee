/*
 * Shows an indicator's configured output commands as rows of name, status and button, and works
 * the outputs behind them. Init reads the schema named in the indicator's registers into entries;
 * layout binds each row to its entry, and a button press goes through commando to an indicator's
 * coil or a badge reader's output. With m_kind.switches off the rows are fixed placeholders.
 * Separately, schemarefresh turns the same schema into frames that it hands to gse.
 */
#include "stations/windows/outputs_panel.h"

#include "devices/hubs/badge.h"
#include "devices/hubs/gse.h"
#include "platform/db/data.h"
#include "stations/outputs/output_rule.h"
#include "weighing/rules/access/outputs.h"

namespace quendral {
namespace {

/// Devices above this are badge readers.
constexpr int readerOffset = 10;

namespace Command {
constexpr auto On = "A";
constexpr auto Off = "D";
constexpr auto Toggle = "W";
} // namespace Command

QString orElse(const QString& text, const QString& standard)
{
    return text.trimmed().isEmpty() ? standard : text.trimmed();
}

} // namespace

OutputsPanel::Entry::Entry(const Outputs& schema, int number, int ownIndicator)
{
    const auto part = [&](const char* suffix) { return schema.get("op_commando_" + QString::number(number) + suffix); };
    name = part("").text().trimmed();
    action = part("_actie").text();
    actief = part("_actief").text();
    nactief = part("_nactief").text();
    activeIsAlarm = part("_actief_rood").logical();

    // Device 0 is the panel's own indicator, 1 to 10 an indicator by its number, and from 11 a
    // badge reader: 12 is reader 2.
    const int device = part("_device").integer();
    if (device > readerOffset)
        reader = device - readerOffset;
    else
        indicator = device == 0 ? ownIndicator : device;
    // Coil 0 marks an entry that cannot be worked: its status stays at Init and commando ignores
    // it.
    coil = isDeviceNumber(indicator + reader) ? part("_coil").integer() : 0;
}

bool OutputsPanel::Entry::switches() const
{
    return action == Command::On || action == Command::Off || action == Command::Toggle;
}

bool OutputsPanel::Entry::isActive() const
{
    if (coil == 0)
        return false;
    if (reader == 0)
        return gse.get_coil(indicator, coil);
    // A reader output that is switched from here is known only by the last command sent; otherwise
    // the reader's input is read.
    return switches() ? switchedOn : badge.inputactive(reader, coil);
}

bool OutputsPanel::Entry::turnsOn() const
{
    return action == Command::Toggle ? !isActive() : action == Command::On;
}

QString OutputsPanel::Entry::statusText() const
{
    if (coil == 0)
        return "Init...";
    if (reader != 0 && switches())
        return {};
    return isActive() ? orElse(actief.section(u'/', 0, 0), translated("Actief"))
                      : orElse(nactief.section(u'/', 0, 0), translated("Niet Actief"));
}

Tone OutputsPanel::Entry::tone() const
{
    // Bad when the state equals the alarm setting: active with activeIsAlarm true, but also
    // inactive with it false.
    return coil == 0 ? Tone::Muted : isActive() == activeIsAlarm ? Tone::Bad : Tone::Good;
}

QString OutputsPanel::Entry::buttonText() const
{
    if (action == Command::Toggle && (reader != 0 || coil == 0))
        return "Switch";
    const QString& texts = turnsOn() ? actief : nactief;
    // The caption is what follows the slash: "Open/Openen" gives Openen. Without a slash indexOf
    // is -1, so the whole text is the caption as well as the status.
    return orElse(texts.mid(texts.indexOf(u'/') + 1), turnsOn() ? "Activeren" : "De-Activeren");
}

void OutputsPanel::Entry::commando()
{
    if (coil == 0)
        return;
    // Worked out before anything is sent, since for a toggle it depends on the state that the
    // command changes.
    const bool on = turnsOn();
    if (reader == 0) {
        setCoil(indicator, coil, !on);
        return;
    }
    // Command A pulses the reader's output, while a toggle that turns on sends On; turning off
    // sends Off in both cases.
    BadgeOutput(reader, coil, !on ? OutputAction::Off : action == Command::On ? OutputAction::Pulse : OutputAction::On);
    switchedOn = on;
}

bool OutputsPanel::Init()
{
    aanduider = parameter(2).integer();
    const QString code = isDeviceNumber(aanduider) ? gse.Regs(aanduider).ad_outputs : QString();
    outputs_schema_aanduider = code.isEmpty() ? std::nullopt : find(Outputs::code, code);
    if (!outputs_schema_aanduider)
        return false;
    for (int number = 1; number <= mostCommands; ++number)
        m_entries.emplace_back(*outputs_schema_aanduider, number, aanduider);
    // Drops unnamed entries at the end only. With names at 1 and 3, three entries stay, so that
    // the third keeps its schema number.
    while (!m_entries.empty() && m_entries.back().name.isEmpty())
        m_entries.pop_back();
    return tmqform::Init();
}

Layout OutputsPanel::layout()
{
    Matrix rows{QStringList()};
    // Unnamed entries are counted too, so widget names follow the schema's numbers. The lambdas
    // refer to the entries in m_entries, which must not be resized from here on.
    for (int number = 1; Entry & entry : m_entries) {
        const QString stem = "Commando" + QString::number(number++);
        const bool isShown = !entry.name.isEmpty();
        if (!m_kind.switches) {
            // Its buttons do nothing, and its rows stay as they opened.
            // The names are the site's, and are not translated.
            rows.add(Across{label([&entry] { return entry.name; }).named("lbl" + stem + "Naam"),
                            label(isShown ? "Init..." : "").named("lbl" + stem + "Status").bold(),
                            button("Init...", [] {}).named("btn" + stem).stretch().onlyIf(isShown)});
            continue;
        }
        rows.add(Across{label([&entry] { return entry.name; }).named("lbl" + stem + "Naam"),
                        label([&entry, isShown] { return isShown ? entry.statusText() : QString(); })
                            .named("lbl" + stem + "Status")
                            .bold()
                            .toneFrom([&entry] { return entry.tone(); }),
                        button("", [&entry] { entry.commando(); })
                            .named("btn" + stem)
                            .captionFrom([&entry] { return entry.buttonText(); })
                            .stretch()
                            .onlyIf(isShown && entry.switches())});
    }
    return rows;
}

void OutputsPanel::schemarefresh(const QString& status, int coil)
{
    // Without a schema found by Init there are no rules to send.
    if (!outputs_schema_aanduider)
        return;
    for (const QByteArray& frame :
         indicatorRuleFrames(*outputs_schema_aanduider, aanduider, status, coil, gse[aanduider].Coils))
        gse.setcommand(frame);
}

bool OutputsPanel::initvar()
{
    // The menu gives its caption in Dutch; a station gives its own name.
    setTitle(m_kind.switches ? parameter(1).text() : translated(parameter(1).text()));
    if (m_kind.switches)
        every(gse.polling(aanduider), [] {}); // Each tick ends in a refresh.
    return true;
}

} // namespace quendral
