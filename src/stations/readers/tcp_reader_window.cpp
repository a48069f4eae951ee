/*
 * Shows one TCP terminal and owns the reader that talks with it. `layout` makes the reader and
 * ties the labels and the log to its link, and a steady tick refreshes them. Closing runs through
 * the link: the button asks it to take the terminal off-line, and the window leaves when the link
 * calls `onClose`.
 */
#include "devices/centre/device_names.h"
#include "devices/forms/device_window.h"
#include "lib/settings/device_tables.h"
#include "lib/translation/translation.h"
#include "stations/form_names.h"
#include "stations/readers/readers.h"
#include "stations/readers/tcp_terminal_link.h"
#include "ui/forms.h"

namespace quendral {
namespace {

/// The window of a badge terminal on TCP: the last badge, whether the terminal is on-line and, folded out, its
/// frames.
class TcpReaderWindow final : public DeviceWindow {
public:
    TcpReaderWindow() : DeviceWindow("Badge TCP") { windowing.closable = false; }

private:
    int Badge = 0;
    std::optional<TcpBadgeReader> m_reader;
    bool m_showsLog = false;

    bool Init() override
    {
        Badge = parameter(1).integer();
        return checkDeviceNumber(Badge, "Ongeldige badgelezer") && DeviceWindow::Init();
    }

    Layout layout() override
    {
        // The functions below hold this reference, which lasts until the reader is reset or made
        // anew. The number must have been read by `Init` before this.
        TcpTerminalLink& link = m_reader.emplace(Badge).link;
        link.onClose = [this] { nvexit(); };
        return Column{
            label([this] { return title(); }).named("heading").bold().onlyIf(isInDock()),
            Across{
                shown("Badge", [&link] { return link.shownBadge; }).named("BadgeNr").width(9),
                label([&link] { return link.statusText; }).named("status").bold().wrap().stretch().toneFrom([&link] {
                    return tone(link);
                }),
                button(">>", [this] { foldLog(); }).named("log").toolTip("Communicatie").compact().captionFrom([this] {
                    return m_showsLog ? "<<" : ">>";
                }),
                button("X", [&link] { link.startClosing(); }).named("close").toolTip("Sluiten").compact()},
            // Its caption stands above it: beside it, it would widen the badge's caption in each language, folded
            // in too, and so the dock.
            memo("Communicatie", Binding([&link] {
                     // The log holds its newest line first, and the join keeps that order, so the
                     // latest frame stands at the top.
                     return Value(QStringList(link.communication.begin(), link.communication.end()).join(u'\n'));
                 }))
                .named("edCommunicatie")
                .lines(0)
                .monospaced()
                .readOnly()
                .visibleWhen([this] { return m_showsLog; })
                .builtWhenShown()};
    }

    static Tone tone(const TcpTerminalLink& link)
    {
        // The order counts: a terminal being closed is muted even if it is off-line or silent too,
        // and a silent one is bad whatever its handshake status. The warning tone is left for a
        // handshake under way.
        if (link.closing() != TcpTerminalLink::Closing::No)
            return Tone::Muted;
        if (link.isOffLine() || link.isSilent())
            return Tone::Bad;
        return link.status() == TcpTerminalLink::Status::OnLine ? Tone::Good : Tone::Warning;
    }

    bool initvar() override
    {
        setTitle(badgeReaderName(Badge));
        every(250ms, [] {}); // Each tick ends in a refresh.
        joinStack();
        return true;
    }

    // Destroys the link with its timers and socket; its destructor first takes the handlers off
    // the socket.
    void unload() override { m_reader.reset(); }

    void foldLog()
    {
        m_showsLog = !m_showsLog;
        fitToContents();
    }
};

} // namespace

void registerTcpReaderWindow()
{
    registerForm<TcpReaderWindow>(forms::badgereadtcp, {1});
}

} // namespace quendral
