#pragma once

#include <QString>

#include <chrono>
#include <functional>

namespace quendral {

/// The buttons, icon and default button of a message box.
enum class MessageKind {
    Warning = 1,          ///< OK
    Information = 2,      ///< OK
    Question = 3,         ///< Yes, No; No is the default
    QuestionOrCancel = 4, ///< Yes, No, Cancel; Cancel is the default
    AbortRetryIgnore = 5, ///< Abort is the default
    Error = 6,            ///< OK
    QuestionYes = 7,      ///< Yes, No; Yes is the default
    Alert = 8,            ///< looks like Warning
};

/// The button that closed a message box.
enum class Answer { None = 0, Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

/// The button that Enter presses in a box of this kind.
Answer defaultAnswer(MessageKind kind);

/// The one message box: shows a text that is already translated and waits for the answer.
/// An unknown kind shows nothing. Never call it inside a transaction or from a device tick.
Answer Dsp_Message(const QString& text, MessageKind kind = MessageKind::Information, const QString& caption = {});

/// Asks a yes/no question; true for Yes.
bool confirm(const QString& question, MessageKind kind = MessageKind::Question);

/// A message from code that may run inside a transaction, where it becomes a notice because nothing may wait there.
void inform(const QString& text, MessageKind kind = MessageKind::Information);

/// Shows a trace text, but only in debug mode.
void DSP_Debug(const QString& text);

/// Shows a notice that needs no answer and goes away by itself. Does not wait.
void showNotice(const QString& text, std::chrono::milliseconds duration = std::chrono::seconds(3));

/// Puts a text on the main window's status line; an empty text clears it.
void showStatus(const QString& text);

/// Says what keeps a device from working, such as a port that does not open, at the foot of the main window in red,
/// until the same key gets an empty text. It stays whatever other windows come and go, and the same text again
/// changes nothing.
void showTrouble(const QString& key, const QString& text);

/// The system sounds.
enum class Beep { Default = 1, Stop = 2, Question = 3, Exclamation = 4, Information = 5 };

/// Plays a system sound without waiting for it.
void xMessageBeep(Beep kind = Beep::Question);

/// A text on the background of the main window; positions are in pixels.
struct ScreenLabel {
    QString caption;
    int left = 0;
    int top = 0;
    int width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool bold = false;
};

/// Adds a label to the main window and returns its unique object name.
QString Screen_AddLabel(const ScreenLabel& label);

/// Brings the window with the workstation's messages forward, when the message service runs.
void showMessageServer();

/// The message service says, while it runs, how its window is shown.
void setMessageServerOpener(std::function<void()> show);

} // namespace quendral
