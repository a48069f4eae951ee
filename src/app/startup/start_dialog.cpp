#include "app/startup/start_dialog.h"

#include "platform/base/paths.h"
#include "ui/style/style.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScopeGuard>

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

} // namespace

Layout StartDialog::frame(Layout content)
{
    windowing.preferredSize = {400, 0};
    return Column{custom(banner(subtitle())).filling().named("banner"), content};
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
