#include "app/startup/start_dialog.h"

#include "platform/base/paths.h"
#include "ui/style/style.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QStyle>

namespace quendral {
namespace {

constexpr auto patience = 60s;

QWidget* banner(const QString& subtitle)
{
    auto* picture = new QLabel;
    picture->setPixmap(QIcon(shippedData("icons/quendral.svg")).pixmap(64));
    auto* name = new QLabel("Quendral");
    setBold(name, 20);
    auto* below = new QLabel(subtitle);
    below->setTextFormat(Qt::PlainText);
    setTextColour(below, colourOf(Tone::Muted));

    auto* whole = new QWidget;
    auto* grid = new QGridLayout(whole);
    grid->setContentsMargins(0, 0, 0, spacing::margin);
    grid->setHorizontalSpacing(spacing::betweenColumns);
    grid->setVerticalSpacing(0);
    grid->addWidget(picture, 0, 0, 2, 1);
    grid->addWidget(name, 0, 1, Qt::AlignBottom);
    grid->addWidget(below, 1, 1, Qt::AlignTop);
    grid->setColumnStretch(1, 1);
    return whole;
}

/// As wide as the title bar needs for the title and the program's name after it, which the window manager shows in its
/// bold font, beside its icon and its three buttons.
int widthForTitle(const QString& title)
{
    const QString name = QGuiApplication::applicationDisplayName();
    const QString shown = name.isEmpty() || name == title ? title : title + " \u2014 " + name;
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return QFontMetrics(bold).horizontalAdvance(shown) + 5 * bar;
}

} // namespace

Layout StartDialog::frame(Layout content)
{
    return Column{custom(banner(subtitle())).filling().named("banner"), content};
}

bool StartDialog::Init()
{
    if (!SmallDialog::Init())
        return false;
    windowing.preferredSize = {std::max(400, widthForTitle(title())), 0};
    return true;
}

void StartDialog::presented()
{
    m_timeOut.startOnce(patience);
}

bool StartDialog::keyPressed(const QKeyEvent& key)
{
    m_timeOut.startOnce(patience);
    return SmallDialog::keyPressed(key);
}

void StartDialog::withoutTimeOut(const Action& action)
{
    stopTimeOut();
    const auto resume = qScopeGuard([this] { m_timeOut.startOnce(patience); });
    action();
}

} // namespace quendral
