#pragma once

#include "lib/interaction/messages.h"
#include "lib/interaction/prompts.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace quendral {

/// The window behind a `Progress`; destroying it closes it.
class ProgressView {
public:
    virtual ~ProgressView() = default;

    /// Called for every step, so it must be cheap. Handles pending events now and then; false when cancelled.
    virtual bool show(const QString& text, qint64 done, qint64 total) = 0;
};

/// How code without widgets reaches the user. The form framework implements it; tests script it.
/// Call `Dsp_Message`, `showStatus` and the like rather than this.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    /// Shows a modal box; `kind` is a known one and `caption` is filled in.
    virtual Answer message(const QString& text, MessageKind kind, const QString& caption) = 0;
    virtual void notice(const QString& text, std::chrono::milliseconds duration) = 0;
    virtual void status(const QString& text) = 0;
    /// A lasting trouble under its key; an empty text ends it.
    virtual void trouble(const QString& key, const QString& text) = 0;
    virtual void beep(Beep kind) = 0;
    virtual std::unique_ptr<ProgressView> progress() = 0;
    /// Adds a transparent label named `name`, tagged "Screen", to the main window.
    virtual void addScreenLabel(const QString& name, const ScreenLabel& label) = 0;
    /// The typed text, which is not null; null when cancelled.
    virtual QString input(const QString& caption, const QString& label, const QString& value) = 0;
    /// The picked day; empty when cancelled.
    virtual Date chooseDate(Date start) = 0;
    /// The chosen paths; `filters` are in Qt's form, "Tekst (*.txt)". `accept` captions the button that chooses,
    /// unless it is empty.
    virtual QStringList chooseFiles(const QString& title, const QString& folder, const QStringList& filters,
                                    FileChoice choice, const QString& accept) = 0;
    /// Between `true` and the matching `false`, the failures and troubles that come are shown together at the end,
    /// each in its place as if they had come one by one. Use `ReportsTogether`.
    virtual void gatherReports(bool /*gathering*/) {}
};

/// The interface in use. Until one is set, texts go to the log and every question is declined.
UserInterface& userInterface();

/// Sets the interface (null for none), which the caller keeps alive, and returns the previous one.
UserInterface* setUserInterface(UserInterface* interface);

/// Gathers the failures and troubles told while it lives, and shows them once as it ends. For work that tells several
/// at once and gives the event loop no turn meanwhile, such as the lines that open at the start: showing each would
/// lay out the same texts again, and nobody sees the steps in between.
class ReportsTogether {
public:
    ReportsTogether() : m_interface(userInterface()) { m_interface.gatherReports(true); }
    ~ReportsTogether() { m_interface.gatherReports(false); }
    ReportsTogether(const ReportsTogether&) = delete;
    ReportsTogether& operator=(const ReportsTogether&) = delete;

private:
    UserInterface& m_interface;
};

} // namespace quendral
