/*
 * Shows the connection state and the traffic of one tag reader on TCP and lets a technician send
 * it a typed command. Init() checks the device number, layout() creates the line and the widgets
 * that read from it, and initvar() starts it. The widgets pull their texts from the line on a
 * refresh, four times a second; the line does not push them. What reads the line has to run after
 * layout() has made it and before unload() destroys it.
 */
#include "devices/forms/tag_reader_window.h"
#include "devices/form_names.h"
#include "devices/forms/device_window.h"
#include "devices/hubs/comm_closing.h"
#include "devices/hubs/per_device.h"
#include "devices/lines/tag_reader_line.h"
#include "lib/appl/appl.h"
#include "lib/interaction/prompts.h"
#include "lib/settings/device_tables.h"
#include "lib/translation/translation.h"
#include "ui/forms.h"

namespace quendral {
namespace {

QString lines(const auto& texts)
{
    return QStringList(texts.begin(), texts.end()).join(u'\n');
}

/// The window of a tag reader on TCP: whether it is connected, the tags that it read and, folded out, its frames.
class TagReaderWindow final : public DeviceWindow {
public:
    // The way out is the window's own X button, whose close() also closes the line.
    TagReaderWindow() : DeviceWindow("Tagreader TCP") { windowing.closable = false; }

private:
    int tagreader = 0;
    // Empty until layout() runs and again after unload().
    std::optional<TagReaderLine> m_line;
    bool m_showsLists = false;
    /// It closes with the communication centre.
    CommClosing::Subscription m_closing = commClosing.subscribe([this] { close(); });

    bool Init() override
    {
        tagreader = parameter(1).integer();
        // A number that fails the check stops here, before the base class's Init(); the rest of
        // the window indexes tTagreader with it.
        return checkDeviceNumber(tagreader, translated("Ongeldige tagreader")) && DeviceWindow::Init();
    }

    Layout layout() override
    {
        // The bindings below hold this reference, so the line must stay in place for as long as
        // they can be refreshed.
        TagReaderLine& line = m_line.emplace(tagreader);
        return Column{
            label([this] { return title(); }).named("heading").bold().onlyIf(isInDock()),
            Across{
                label("Status"),
                label([this] { return statusText(); }).named("txtTagreaderStatus").bold().stretch().toneFrom([&line] {
                    return tone(line.connection());
                }),
                button(">>", [this] { foldLists(); }).named("lists").toolTip("Tags").compact().captionFrom([this] {
                    return m_showsLists ? "<<" : ">>";
                }),
                button("Commando", [this] { sendCommand(); }).named("command"),
                button("X", [this] { close(); }).named("close").toolTip("Sluiten").compact()},
            Column{shown("Badgecode", [&line] { return line.view.lastTag; }).named("txtTagcode").width(10),
                   memo("Tags", Binding([&line] { return Value(line.view.tags.join(u'\n')); }))
                       .named("edTags")
                       .monospaced()
                       .readOnly(),
                   memo("Communicatie",
                        Binding([&line] { return Value(appl.debug ? lines(line.view.communication) : QString()); }))
                       .named("edCommunicatie")
                       .monospaced()
                       .readOnly(),
                   shown("Ontvangen", [&line] { return line.view.raw; }).named("edCommunicatie2").stretch()}
                .visibleWhen([this] { return m_showsLists; })
                .builtWhenShown()};
    }

    QString statusText() const
    {
        switch (m_line->connection()) {
        case TagReaderLine::Connection::Connecting:
            return translated("Bezig met verbinden met %1").arg(tTagreader[tagreader].ip.trimmed());
        case TagReaderLine::Connection::Connected: return translated("Verbonden");
        default: return translated("Geen verbinding");
        }
    }

    static Tone tone(TagReaderLine::Connection connection)
    {
        using enum TagReaderLine::Connection;
        return connection == Connected ? Tone::Good : connection == Connecting ? Tone::Warning : Tone::Bad;
    }

    bool initvar() override
    {
        const QString description = tTagreader[tagreader].description.trimmed();
        // A description of "Poort 1 " adds " [Poort 1]".
        setTitle(oldcaption() + " [" + description + "]");
        every(250ms, [] {}); // Each tick ends in a refresh.
        joinStack();
        // Relies on layout() having filled m_line; there is no test here.
        m_line->start();
        return true;
    }

    void unload() override { m_line.reset(); }

    void foldLists()
    {
        m_showsLists = !m_showsLists;
        // Folding changes the height that the contents need, so the window is sized anew each
        // time.
        fitToContents();
    }

    void sendCommand()
    {
        // An empty answer sends nothing. The text goes out in Latin-1, one byte for each
        // character, with no terminator added here.
        if (const QString command = tmqInputBox("Tagreader TCP", "command"); !command.isEmpty())
            m_line->sendtcp(command.toLatin1());
    }

    void close()
    {
        // The closing of the communication centre also leads here, whether or not there is a line
        // at that moment.
        if (m_line)
            m_line->close();
        nvexit();
    }
};

} // namespace

void registerTagReaderWindow()
{
    registerForm<TagReaderWindow>(forms::tagreader_tcp, {1});
}

} // namespace quendral
