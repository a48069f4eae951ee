#pragma once

#include <QString>

#include <functional>

namespace quendral {

struct Weeg2;

/// What an access-control reader decides on a badge. The texts are translation codes, shown in `language`.
struct AccessVerdict {
    bool accepted = false;
    /// Empty for a set-up desk, a load point without a known kind of weighing, and a PIN that was just asked.
    QString message{};
    /// Outputs 1 to 9 of the reader, 0 for none.
    int output = 0;
    int output2 = 0;
    QString language{};
    /// Seconds of beep with the first output; 0 for the usual short one.
    int beep = 0;
    /// The PIN has been asked on the terminal's keypad: nothing is answered yet.
    bool asksPin = false;
};

/// What the badge set-up desk asks of the operator's screen, which answers it after the reader's tick, since a tick
/// opens no dialog.
struct DeskRequest {
    enum class Kind {
        AskState, ///< a card on file: its state is asked first
        Enter,    ///< a card that is not on file or is in use: it is entered by hand
    };
    Kind kind;
    QString badge;
};

/// Takes the desk's requests to the operator's screen; the program's message watch fills it in while it runs.
extern std::function<void(const DeskRequest&)> deskRequested;

/// "Check badge" at an access-control reader: whether the holder may pass the reader now, by its direction. The card's
/// on-site state and the plates that the reader's tag reader saw are written at once; a granted exit then imports the
/// plate's complete weighings. `pinEntered` says that the holder has just typed the card's right PIN.
AccessVerdict badgeAccess(int reader, const QString& number, bool pinEntered = false);

/// "Badge weighing import": copies a complete weighing of the buffer into `weeg` and marks it, in one transaction.
bool badge_weging_import(Weeg2& weighing);

} // namespace quendral
