#pragma once

#include "devices/hubs/mailbox.h"
#include "devices/hubs/per_device.h"
#include "platform/base/value.h"

namespace quendral {

/// What can be asked of a badge terminal's reader. Only the last three have an answer.
enum class BadgeRequest {
    None,
    DSP, ///< show the text for five seconds, on the line in `value`
    DSX, ///< keep the text on the display, at `value`: line times 100 plus column
    CLR, ///< clear the display
    RST, ///< back to the standing text
    RCD, ///< a code of `value` characters from the keypad, after the prompt
    RCX, ///< the same on an EM20 XL
    ROC, ///< go or stop; an EM23 also shows the text in `value`
};

struct BadgeRequestSlot {
    BadgeRequest code = BadgeRequest::None;
    QString answer{};
    bool answered = false;
    QString text{};
    Value value{};
    /// Tells it from an earlier request of the same kind that was withdrawn.
    quint64 serial = 0;
};

/// All that the hub knows of one badge terminal.
struct BadgeReaderState : DeviceMailbox {
    /// A frame for it is on the line.
    bool Busy = false;
    QByteArray LastCommand;
    bool lastWasExclusive = false;
    BadgeRequestSlot Requests;
    /// Its last input report, as terminal::Reply::inputs() gives it.
    QByteArray Inputs;
};

/// The actions of site access. The settings say which terminal carries each output.
enum class SiteAccessAction {
    OPRT, ///< open the gate
    OSL1, ///< open barrier 1
    SSL1, ///< close barrier 1
    OSL2, ///< open barrier 2
    SSL2, ///< close barrier 2
    LIGR, ///< entry lights green
    LIRO, ///< entry lights red
    LINT, ///< entry lights off
    LUGR, ///< exit lights green
    LURO, ///< exit lights red
    TGOK, ///< entry accepted
    TNOK, ///< entry refused
    ZRWG, ///< zero-weight signal on
    NZWG, ///< zero-weight signal off
    DERR, ///< show an error text
    SLOS, ///< unloading only
    SLAD, ///< loading and unloading
    CLLU, ///< neither
    IDSP, ///< show the firm's text
    INPT, ///< ask for the inputs
};

/// The hub of the badge terminals, numbered 1 to 9: what `gse` is for indicators.
class tmqbadgecom {
public:
    BadgeReaderState& operator[](int n) { return m_readers[n]; }
    /// The reader's parameters; blank ones when it has none.
    const Badgepar& ParRec(int n) const { return tBadge[n].ParRec; }

    /// Queues a whole frame, or "$", an address and a frame. One for a reader that is off-line is dropped.
    void setcommand(const QByteArray& frame, bool exclusive = false);
    /// Queues a command body (see badge_frames.h) for reader `n`.
    void send(int n, const QByteArray& body);
    QByteArray readcommand(int n) { return m_readers[n].takeQueued(); }
    QByteArray getresponse(int n);
    void clearbuffer(int n) { m_readers[n].clear(); }
    /// Queues the last command again.
    void retry(int n);
    void setoffline(int n);
    /// Nothing is queued, and no reply is waiting.
    bool nocommands(int n) const;
    int countcommands(int n) const { return m_readers[n].queued(); }

    /// False while another request holds the slot.
    bool setrequest(int n, BadgeRequest code, const QString& text = {}, const Value& value = {});
    /// The answer, which frees the slot; nothing until there is one.
    std::optional<QString> getrequest(int n);
    void clearrequests(int n);

    /// Whether digital input 1 to 9 of a terminal was active at its last report.
    bool inputactive(int n, int input) const;

    /// Queues the frames of an action. The frame of INPT is returned instead.
    QByteArray commanddravo(SiteAccessAction action, int n = 0, const QString& text = {});
    /// The last error text that site access showed on a terminal.
    QString ErrMess;

private:
    PerDevice<BadgeReaderState> m_readers;
    quint64 m_requestsPosted = 0;
};

extern tmqbadgecom badge;

} // namespace quendral
