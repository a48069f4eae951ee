#include "ui/dialogs/desktop_interface.h"

#include "lib/appl/appl.h"
#include "ui/dialogs/small_dialogs.h"
#include "ui/form/form_manager.h"
#include "ui/style/language.h"
#include "ui/style/plain_label.h"
#include "ui/style/style.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

#include <utility>

namespace quendral {
namespace {

struct BoxLook {
    const char* icon;
    /// Esc gives the last.
    std::vector<Answer> answers;
};

BoxLook lookOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information: return {"dialog-information", {Answer::Ok}};
    case MessageKind::Question:
    case MessageKind::QuestionYes: return {"dialog-question", {Answer::Yes, Answer::No}};
    case MessageKind::QuestionOrCancel: return {"dialog-question", {Answer::Yes, Answer::No, Answer::Cancel}};
    case MessageKind::AbortRetryIgnore: return {"dialog-error", {Answer::Abort, Answer::Retry, Answer::Ignore}};
    case MessageKind::Error: return {"dialog-error", {Answer::Ok}};
    default: return {"dialog-warning", {Answer::Ok}};
    }
}

QString captionOf(Answer answer)
{
    static const char* const captions[] = {"", "&OK", "&Annuleren", "&Afbreken", "&Opnieuw", "&Negeren", "&Ja", "&Nee"};
    return translated(captions[static_cast<int>(answer)]);
}

/// With `appl.newmessagebox`, information and yes/no questions get a fixed caption and a limited text.
bool usesOwnStyle(MessageKind kind)
{
    return appl.newmessagebox &&
           (kind == MessageKind::Information || kind == MessageKind::Question || kind == MessageKind::QuestionYes);
}

/// Appears once the work has taken a moment; events are handled only while it keeps the user out of the forms.
class ProgressWindow final : public ProgressView {
public:
    ProgressWindow() : m_dialog({}, captionOf(Answer::Cancel), 0, steps)
    {
        m_dialog.setWindowTitle(translated("Even geduld"));
        m_dialog.setWindowModality(Qt::ApplicationModal);
        m_dialog.setMinimumWidth(380);
        m_dialog.setAutoReset(false);
        m_dialog.reset(); // Or it would show itself after four seconds.
        QObject::connect(&m_dialog, &QDialog::rejected, &m_dialog, &QProgressDialog::cancel);
        m_sinceShown.start();
    }

    bool show(const QString& text, qint64 done, qint64 total) override
    {
        if (m_sinceShown.hasExpired(millisecondsBetweenUpdates) && !m_dialog.wasCanceled()) {
            m_dialog.setLabelText(text);
            m_dialog.setMaximum(total > 0 ? steps : 0);
            if (!m_dialog.isVisible()) {
                m_dialog.adjustSize();
                placeOverWorkspace(m_dialog);
            }
            m_dialog.show();
            m_dialog.setValue(total > 0 ? static_cast<int>(std::min(done, total) * steps / total) : 0);
            QCoreApplication::processEvents();
            m_sinceShown.restart();
        }
        return !m_dialog.wasCanceled();
    }

private:
    static constexpr int steps = 1000;
    static constexpr int millisecondsBetweenUpdates = 50;

    QProgressDialog m_dialog;
    QElapsedTimer m_sinceShown;
};

/// The window of the desk; null before there is one.
QMainWindow* mainWindow()
{
    const QWidget* host = FormManager::instance().host();
    return host ? qobject_cast<QMainWindow*>(host->window()) : nullptr;
}

/// Sets `label` in `corner` of the desk, or of the screen while there is no desk, wrapping a line too long for it.
void placeInCorner(QLabel* label, Qt::Alignment corner)
{
    const QWidget* host = FormManager::instance().host();
    const QRect area = host ? QRect(host->mapToGlobal(QPoint()), host->size()) : label->screen()->availableGeometry();
    const QRect room = area.marginsRemoved(QMargins() + spacing::margin);
    label->setWordWrap(false);
    QSize size = label->sizeHint();
    // A long line, such as a server's own words, wraps within the desk rather than running off the screen.
    if (size.width() > room.width()) {
        label->setWordWrap(true);
        size = QSize(room.width(), label->heightForWidth(room.width()));
    }
    const QRect place = QStyle::alignedRect(Qt::LeftToRight, corner, size, room);
    if (const QWidget* window = label->parentWidget())
        label->setGeometry(QRect(window->mapFromGlobal(place.topLeft()), place.size()));
    else
        label->setGeometry(place);
}

/// Keeps a corner window in its corner of the desk. The start's failures come before the main window is laid out
/// and placed on the screen, and before the stations' dock takes its side; the desk moves with each of these.
class CornerKeeper final : public QObject {
public:
    CornerKeeper(QLabel* label, Qt::Alignment corner) : QObject(label), m_label(label), m_corner(corner) {}

    void place()
    {
        QWidget* host = FormManager::instance().host();
        if (host != m_host) {
            for (QWidget* watched : {m_host.data(), m_window.data()})
                if (watched)
                    watched->removeEventFilter(this);
            m_host = host;
            m_window = host ? host->window() : nullptr;
            for (QWidget* watched : {m_host.data(), m_window.data()})
                if (watched)
                    watched->installEventFilter(this);
        }
        placeInCorner(m_label, m_corner);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
            if (m_label->isVisible())
                placeInCorner(m_label, m_corner);
            break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel* m_label;
    Qt::Alignment m_corner;
    QPointer<QWidget> m_host;
    QPointer<QWidget> m_window;
};

/// Shows a text for a while in a corner of the desk: in `shown` while it is still there, which the new text replaces,
/// and otherwise in a window of its own. Failures at a start come several at once, and each window costs the start.
QLabel* showInCorner(QLabel* shown, const QString& text, Tone tone, Qt::Alignment corner,
                     std::chrono::milliseconds duration)
{
    // One whose time is up is hidden at once, and goes at the next pass of the event loop.
    QLabel* label = shown && shown->isVisible() ? shown : nullptr;
    if (!label) {
        // Over the main window's own widgets while nothing lies over that window: a window of its own would wait for
        // the window system several times as it is made and shown.
        const QWidget* host = FormManager::instance().host();
        const QWidget* active = QApplication::activeWindow();
        label = host && (!active || active == host->window()) ? new PlainLabel({}, host->window())
                                                              : new PlainLabel({}, nullptr, Qt::ToolTip);
        label->setObjectName("notice");
        label->setMargin(spacing::margin);
        label->setAutoFillBackground(true);
        new CornerKeeper(label, corner);
        auto* ending = new QTimer(label);
        ending->setSingleShot(true);
        QObject::connect(ending, &QTimer::timeout, label, [label] {
            label->hide();
            label->deleteLater();
        });
    }
    label->setPalette(QPalette(colourOf(tone)));
    setTextColour(label, Qt::white);
    label->setText(text);
    label->findChild<CornerKeeper*>()->place();
    label->show();
    label->raise();
    label->findChild<QTimer*>()->start(duration);
    return label;
}

} // namespace

Answer DesktopInterface::message(const QString& text, MessageKind kind, const QString& caption)
{
    constexpr int longestOwnText = 255;
    const BoxLook look = lookOf(kind);
    // What was told before the box stands beside it.
    showGathered();
    // Without a parent: the window that is active now may be closed by a timer while the box is open.
    QMessageBox box;
    box.setTextFormat(Qt::PlainText);
    box.setIconPixmap(themeIcon(look.icon).pixmap(48));
    box.setText(usesOwnStyle(kind) ? text.left(longestOwnText) : text);
    box.setWindowTitle(usesOwnStyle(kind) ? translated(look.answers.size() > 1 ? "Vraag .." : "Informatie ..")
                                          : caption);
    QHash<QAbstractButton*, Answer> answers;
    for (const Answer answer : look.answers) {
        QPushButton* button = box.addButton(captionOf(answer), QMessageBox::AcceptRole);
        answers.insert(button, answer);
        box.setEscapeButton(button);
        paintAsPrimary(button, answer == defaultAnswer(kind));
        if (answer == defaultAnswer(kind))
            box.setDefaultButton(button);
    }
    box.adjustSize();
    placeOverWorkspace(box);
    box.exec();
    return answers.value(box.clickedButton(), look.answers.back());
}

void DesktopInterface::notice(const QString& text, std::chrono::milliseconds duration)
{
    m_notice = showInCorner(m_notice, text, Tone::Normal, Qt::AlignTop | Qt::AlignRight, duration);
}

void DesktopInterface::failure(const QString& text)
{
    constexpr int mostShown = 4;
    if (!m_failures && !m_failuresDue)
        m_failureTexts.clear();
    m_failureTexts.removeAll(text);
    m_failureTexts << text;
    if (m_failureTexts.size() > mostShown)
        m_failureTexts.removeFirst();
    if (m_gathering > 0)
        m_failuresDue = true;
    else
        showFailures();
}

void DesktopInterface::showFailures()
{
    // On the left, clear of the weighing screen's buttons.
    m_failures = showInCorner(m_failures, m_failureTexts.join("\n\n"), Tone::Bad, Qt::AlignBottom | Qt::AlignLeft,
                              std::chrono::seconds(10));
}

void DesktopInterface::gatherReports(bool gathering)
{
    m_gathering += gathering ? 1 : -1;
    if (m_gathering == 0)
        showGathered();
}

void DesktopInterface::showGathered()
{
    if (std::exchange(m_failuresDue, false))
        showFailures();
    if (std::exchange(m_troublesDue, false))
        showTroubles();
}

void DesktopInterface::status(const QString& text)
{
    if (QMainWindow* window = mainWindow())
        window->statusBar()->showMessage(text);
}

void DesktopInterface::trouble(const QString& key, const QString& text)
{
    if (text.isEmpty() ? m_troubles.remove(key) == 0 : m_troubles.value(key) == text)
        return;
    if (!text.isEmpty())
        m_troubles.insert(key, text);
    if (m_gathering > 0)
        m_troublesDue = true;
    else
        showTroubles();
}

void DesktopInterface::showTroubles()
{
    QMainWindow* window = mainWindow();
    if (!window) {
        // Early in the start: the troubles wait for the window.
        if (!m_troubles.isEmpty())
            QTimer::singleShot(std::chrono::seconds(1), qApp, [this] { showTroubles(); });
        return;
    }
    if (!m_troubleLine) {
        // A widget of the window's own, which no other window covers, and not a message that the status line's
        // texts replace.
        m_troubleLine = new QLabel;
        m_troubleLine->setObjectName("troubles");
        m_troubleLine->setTextFormat(Qt::PlainText);
        m_troubleLine->setContentsMargins(spacing::margin, 0, spacing::margin, 0);
        m_troubleLine->setAutoFillBackground(true);
        m_troubleLine->setPalette(QPalette(colourOf(Tone::Bad)));
        setTextColour(m_troubleLine, Qt::white);
        window->statusBar()->addPermanentWidget(m_troubleLine);
    }
    QStringList lines;
    for (const QString& text : std::as_const(m_troubles))
        lines << text.section(u'\n', 0, 0);
    // Never so long that the window would be wider than the screen; the whole texts are under the mouse.
    const int room = window->width() * 3 / 5;
    m_troubleLine->setText(m_troubleLine->fontMetrics().elidedText(lines.join("   "), Qt::ElideRight, room));
    m_troubleLine->setToolTip(m_troubles.values().join("\n\n"));
    m_troubleLine->setVisible(!m_troubles.isEmpty());
}

void DesktopInterface::beep(Beep)
{
    QApplication::beep();
}

std::unique_ptr<ProgressView> DesktopInterface::progress()
{
    return std::make_unique<ProgressWindow>();
}

void DesktopInterface::addScreenLabel(const QString& name, const ScreenLabel& label)
{
    const QMdiArea* host = FormManager::instance().host();
    if (!host)
        return;
    auto* text = new QLabel(host->viewport());
    text->setObjectName(name);
    text->setTextFormat(Qt::PlainText);
    text->setText(label.caption);
    text->setAlignment(label.alignment);
    if (label.bold)
        setBold(text);
    text->setGeometry(label.left, label.top, label.width > 0 ? label.width : text->sizeHint().width(),
                      text->sizeHint().height());
    text->lower();
    text->show();
}

QString DesktopInterface::input(const QString& caption, const QString& label, const QString& value)
{
    tmqinputbox box;
    if (!runModal(box, {caption, label, value}))
        return {};
    const QString typed = box.result().text();
    return typed.isNull() ? QString("") : typed;
}

Date DesktopInterface::chooseDate(Date start)
{
    tmqcalendar calendar;
    runModal(calendar, {start});
    return calendar.result().date();
}

QStringList DesktopInterface::chooseFiles(const QString& title, const QString& folder, const QStringList& filters,
                                          FileChoice choice, const QString& accept)
{
    translateQtDialogs();
    QFileDialog dialog(nullptr, title, folder);
    dialog.setNameFilters(filters);
    dialog.setAcceptMode(choice == FileChoice::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(choice == FileChoice::Save     ? QFileDialog::AnyFile
                       : choice == FileChoice::Folder ? QFileDialog::Directory
                       : choice == FileChoice::Open   ? QFileDialog::ExistingFile
                                                      : QFileDialog::ExistingFiles);
    dialog.setOption(QFileDialog::ShowDirsOnly, choice == FileChoice::Folder);
    if (!accept.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, accept);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

} // namespace quendral
