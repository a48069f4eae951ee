/*
 * Shows one badge terminal and lets the operator try it out. `Init` takes the reader's number from
 * the window's parameter, `layout` makes the device that answers its badges, and `unload` drops
 * that device again. The texts and tones are functions that read the device and the `badge` hub
 * when asked, so the tick started in `initvar` keeps them current. The test buttons go to the hub
 * or to the outputs, not through the device. The two registered windows differ in the flag that
 * picks the device.
 */
#include "devices/centre/device_names.h"
#include "devices/form_names.h"
#include "devices/forms/device_window.h"
#include "lib/interaction/messages.h"
#include "stations/form_names.h"
#include "stations/readers/access_reader.h"
#include "stations/readers/badge_reader.h"
#include "stations/readers/readers.h"
#include "ui/forms.h"
#include "weighing/rules/access/outputs.h"

namespace quendral {
namespace {

/// The window of a badge terminal: whether it is on-line, and buttons to try it out. One that guards access starts no
/// weighing.
class ReaderWindow : public DeviceWindow {
public:
    explicit ReaderWindow(bool guardsAccess)
        : DeviceWindow(guardsAccess ? "Badge toegangscontrole" : "Badge"), m_guardsAccess(guardsAccess)
    {
        windowing.closable = false;
    }

private:
    // `None` holds until a test is chosen, and `sendOutput` sends nothing for it.
    enum class TestAction { None, Pulse, On, Off };

    const bool m_guardsAccess;
    int Badge = 0;
    // Empty before `layout` and after `unload`, so what may be asked outside that span tests it
    // first.
    std::unique_ptr<ReaderDevice> m_reader;
    bool m_showsTests = false;
    int m_output = 0;
    TestAction m_action = TestAction::None;

    bool Init() override
    {
        Badge = parameter(1).integer();
        // A number that is turned down stops here: the base class is not initialised, and the
        // number is what the device, the title and the requests are addressed with.
        return checkDeviceNumber(Badge, "Ongeldige badgelezer") && DeviceWindow::Init();
    }

    Layout layout() override
    {
        // Both kinds are used through `ReaderDevice` from here on; the choice is not made again
        // for the link or for the last refusal.
        if (m_guardsAccess)
            m_reader = std::make_unique<AccessReader>(Badge);
        else
            m_reader = std::make_unique<BadgeReader>(Badge);
        // The reference points into the device that `m_reader` owns, and the functions below keep
        // it, so the device must not be replaced while this layout is in use.
        TerminalLink& link = m_reader->terminal();
        // The link reports its end here, and the window closes with it; the user has no close
        // button, since `closable` is off.
        link.onClose = [this] { nvexit(); };
        return Column{
            label([this] { return title(); }).named("heading").bold().onlyIf(isInDock()),
            Across{
                shown("Badge", [&link] { return link.shownBadge; }).named("BadgeNr").width(9),
                label([this] { return statusText(); }).named("status").bold().wrap().stretch().toneFrom([this] {
                    return statusTone();
                }),
                button("<<", [this] { foldTests(); }).named("service").toolTip("Service").compact().captionFrom([this] {
                    return m_showsTests ? ">>" : "<<";
                })},
            label([this] { return refusalText(); }).named("lastRefusal").wrap().toneFrom([this] {
                return m_reader && m_reader->lastRefusal ? Tone::Bad : Tone::Muted;
            }),
            tests().visibleWhen([this] { return m_showsTests; }).builtWhenShown()};
    }

    /// The line is always there, so that the windows below in the dock keep their places.
    QString refusalText() const
    {
        if (!m_reader || !m_reader->lastRefusal)
            return translated("Geen badge geweigerd");
        const ReaderDevice::RefusedBadge& refusal = *m_reader->lastRefusal;
        // A refusal of today at 14:05 shows just the time; one of yesterday gets its date in
        // front, as a window may stay open past midnight.
        const QString moment = refusal.moment.date() == today()
                                   ? refusal.moment.timeText()
                                   : refusal.moment.date().toString() + ' ' + refusal.moment.timeText();
        // The set-up desk refuses an unknown card without a reason: it is entered there.
        if (refusal.reason.isEmpty())
            return translated("Badge %1 geweigerd om %2").arg(refusal.badge, moment);
        // The reason is the driver's, in his language; the operator reads it in his own.
        return translated("Badge %1 geweigerd om %2: %3").arg(refusal.badge, moment, translated(refusal.reason));
    }

    Layout tests()
    {
        // The button's function copies the code, text and data, because it is called long after
        // this helper has returned; a capture by reference would then point at nothing.
        const auto request = [this](const char* caption, BadgeRequest code, QString text = {}, Value data = {}) {
            return Layout(button(caption, [=, this] { badge.setrequest(Badge, code, text, data); }));
        };
        return Group{
            "Service",
            Across{shown("Inputs", [this] { return QString::fromLatin1(badge[Badge].Inputs.trimmed()); }).width(9),
                   request("Clear", BadgeRequest::CLR), request("Display", BadgeRequest::DSX, "test", 1),
                   request("Input", BadgeRequest::RCX, "input", 6)},
            Across{spinner("Output", m_output, 0, 9),
                   choice("", m_action, {"Activate 5 sec", "Activate permanent", "Deactivate"}).named("tOutputSend"),
                   button("Send", [this] { sendOutput(); })}};
    }

    bool initvar() override
    {
        // A new record without a lane means that nobody has set up this reader: `BadgeReader`
        // ignores its badges then, so the operator is told at the start. A reader that guards
        // access starts no weighing and gets no notice.
        if (const Badgepar& par = badge.ParRec(Badge); !m_guardsAccess && par.isNew() && par.bp_gseweeg == 0)
            showNotice(translated("Badgelezer %1 heeft geen parameters en start geen weging").arg(Badge));
        every(250ms, [] {}); // Each tick ends in a refresh.
        joinStack();
        return true;
    }

    // Ends the device and its link while the window itself may still be asked for its status;
    // `linkStatus` then answers `Broken`.
    void unload() override { m_reader.reset(); }

    void refreshed() override
    {
        // Built again at each refresh, since the count of commands in it changes while the window
        // is open.
        setTitle(QString("%1 : (OQ %2)").arg(badgeReaderName(Badge)).arg(badge.countcommands(Badge)));
    }

    TerminalLink::Status linkStatus() const
    {
        // The hub's off-line mark goes before the link's own status: a link that still says
        // `OnLine` shows as `Broken` while the mark is set.
        return badge[Badge].OffLine || !m_reader ? TerminalLink::Status::Broken : m_reader->terminal().status;
    }

    QString statusText() const
    {
        switch (linkStatus()) {
        case TerminalLink::Status::Initialising: return translated("Bezig initialiseren ...");
        case TerminalLink::Status::OnLine: return translated("On-Line ...");
        default: return translated("Off-Line, Communicatie verbroken ..");
        }
    }

    Tone statusTone() const
    {
        using enum TerminalLink::Status;
        // What is neither on-line nor broken, such as initialising, gives the warning tone.
        return linkStatus() == OnLine ? Tone::Good : linkStatus() == Broken ? Tone::Bad : Tone::Warning;
    }

    void foldTests()
    {
        m_showsTests = !m_showsTests;
        // The folded part takes no room, so the window is measured again after each change.
        fitToContents();
    }

    void sendOutput()
    {
        // The output goes back to 0 even when nothing is sent. After a test of output 4, a second
        // press finds 0 and does nothing until an output is chosen again.
        const int output = std::exchange(m_output, 0);
        if (output == 0 || m_action == TestAction::None)
            return;
        // Covers the two lasting actions; for a pulse it comes out as `Off`, but the next line
        // passes `Pulse` in its place.
        const OutputAction held = m_action == TestAction::On ? OutputAction::On : OutputAction::Off;
        BadgeOutput(Badge, output, m_action == TestAction::Pulse ? OutputAction::Pulse : held);
    }
};

class WeighingReaderWindow final : public ReaderWindow {
public:
    WeighingReaderWindow() : ReaderWindow(false) {}
};

class AccessReaderWindow final : public ReaderWindow {
public:
    AccessReaderWindow() : ReaderWindow(true) {}
};

} // namespace

void registerReaderWindow()
{
    registerForm<WeighingReaderWindow>(forms::badgeread, {1});
    registerForm<AccessReaderWindow>(forms::badgeread_controle, {1});
}

} // namespace quendral
