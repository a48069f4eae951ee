#pragma once

#include "lib/interaction/user_interface.h"

#include <QMap>
#include <QPointer>

class QLabel;

namespace quendral {

/// Shows the library's messages, notices, progress and prompts in windows.
/// The status line is that of the main window around the form host, and screen labels go on the host.
class DesktopInterface final : public UserInterface {
public:
    Answer message(const QString& text, MessageKind kind, const QString& caption) override;
    void notice(const QString& text, std::chrono::milliseconds duration) override;
    void status(const QString& text) override;
    void trouble(const QString& key, const QString& text) override;
    void beep(Beep kind) override;
    std::unique_ptr<ProgressView> progress() override;
    void addScreenLabel(const QString& name, const ScreenLabel& label) override;
    QString input(const QString& caption, const QString& label, const QString& value) override;
    Date chooseDate(Date start) override;
    QStringList chooseFiles(const QString& title, const QString& folder, const QStringList& filters, FileChoice choice,
                            const QString& accept) override;
    void gatherReports(bool gathering) override;

    /// Shows a failure that nobody waits for, below the latest others. A notice does not take it away.
    void failure(const QString& text);

private:
    /// On the main window's status line, once there is one.
    void showTroubles();
    void showFailures();
    /// Shows what was gathered so far.
    void showGathered();

    QPointer<QLabel> m_notice;
    QPointer<QLabel> m_troubleLine;
    QMap<QString, QString> m_troubles;
    QPointer<QLabel> m_failures;
    QStringList m_failureTexts;
    int m_gathering = 0;
    bool m_failuresDue = false;
    bool m_troublesDue = false;
};

} // namespace quendral
