/*
 * Shows the state of a weighing, the weight on the bridge, the first weight and the net in one
 * framed panel. The member initialisers make the labels as children of the panel, so the
 * constructor only has to place and colour them. After that showState fills the top line and
 * showWeights the rows below it, from their arguments alone, so the caller calls again whenever
 * one of these changes.
 */
#include "weighing/screen/weight_panel.h"

#include "devices/hubs/indicator.h"
#include "lib/dates/date_text.h"
#include "lib/translation/translation.h"
#include "schema/codes/weighing.h"
#include "schema/weeg.h"
#include "ui/style/style.h"
#include "weighing/rules/passage/weights.h"

#include <QGridLayout>

namespace quendral {
namespace {

constexpr QColor stableColour(0, 128, 0);
constexpr QColor movingColour(128, 0, 0);
constexpr int panelWidth = 320;

/// Another workstation serves the bridge: this program reads none of its weights.
bool servedElsewhere(const IndicatorState& indicator)
{
    return !indicator.Bridge.servedBy.isEmpty();
}

QString stabilityText(const IndicatorState& indicator)
{
    // The order counts: served elsewhere goes before manual, and manual before off-line. An
    // indicator that is both manual and off-line reads "Manueel", and showWeights still shows its
    // weight.
    if (servedElsewhere(indicator))
        return translated("Andere werkpost");
    if (indicator.Manual)
        return translated("Manueel");
    if (indicator.isOffLine())
        return translated("Off-line");
    return indicator.Weight.stable ? translated("Stabiel") : translated("Onstabiel");
}

} // namespace

QString kgText(Decimal kg)
{
    return kg.toString(0) + " kg";
}

QLabel* warningBanner()
{
    // Made without a parent: the caller has to put it in a layout or delete it.
    auto* banner = new QLabel;
    banner->setAlignment(Qt::AlignCenter);
    banner->setMargin(spacing::betweenLines);
    banner->setAutoFillBackground(true);
    QPalette palette = banner->palette();
    palette.setColor(QPalette::Window, QColor(200, 0, 0));
    palette.setColor(QPalette::WindowText, Qt::white);
    banner->setPalette(palette);
    setBold(banner, 13);
    return banner;
}

WeightPanel::WeightPanel()
{
    setFrameShape(QFrame::StyledPanel);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Base));
    setPalette(colours);
    setAutoFillBackground(true);
    setMinimumWidth(panelWidth);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(spacing::margin, spacing::withinLine, spacing::margin, spacing::withinLine);
    grid->setVerticalSpacing(0);
    grid->addWidget(m_state, 0, 0, 1, 2);
    grid->addWidget(m_stability, 1, 0);
    // Spans both columns of the row that also holds m_stability, so the large figure can grow
    // leftward from the right edge.
    grid->addWidget(m_live, 1, 0, 1, 2, Qt::AlignRight);
    grid->addWidget(m_firstMoment, 2, 0);
    grid->addWidget(m_first, 2, 1, Qt::AlignRight);
    grid->addWidget(m_netCaption, 3, 0);
    grid->addWidget(m_net, 3, 1, Qt::AlignRight);
    setTextColour(m_firstMoment, colourOf(Tone::Muted));
    setTextColour(m_netCaption, colourOf(Tone::Muted));
}

QLabel* WeightPanel::addLabel(const char* name, int pointSize)
{
    auto* label = new QLabel(this);
    label->setObjectName(name);
    if (pointSize > 0)
        setBold(label, pointSize);
    return label;
}

void WeightPanel::showState(const QString& text, Tone tone)
{
    m_state->setText(text);
    setTextColour(m_state, colourOf(tone));
}

void WeightPanel::showWeights(const IndicatorState& indicator, const Weeg& wg, std::optional<Decimal> expected)
{
    // What an indicator said before it fell silent is no weight any more.
    const bool silent = (indicator.isOffLine() && !indicator.Manual) || servedElsewhere(indicator);
    m_live->setText(silent ? "-" : kgText(indicator.Weight.kg));
    m_stability->setText(stabilityText(indicator));
    for (QLabel* label : {m_live, m_stability})
        setTextColour(label, silent ? colourOf(Tone::Muted) : indicator.Weight.stable ? stableColour : movingColour);

    const bool hasFirst = wg.wg_type == WeegType::Second;
    // For a second weighing with a first weight of 25000 and 10000 on the bridge the net is 15000,
    // and the same the other way round, since abs() drops the sign. An expected net replaces this,
    // even while the indicator is silent. A net of 0 leaves caption and figure blank below.
    const Decimal net = !hasFirst || (silent && !expected) ? Decimal(0)
                        : expected                         ? *expected
                                                           : (firstWeight(wg) - indicator.Weight.kg).abs();
    m_firstMoment->setText(hasFirst ? xDate(wg.wg_wg1adat, DateLayout::ShortSlashes) + ' ' + wg.wg_wg1auur : "");
    m_first->setText(hasFirst ? kgText(firstWeight(wg)) : "");
    m_netCaption->setText(net.isZero() ? "" : translated("Netto"));
    m_net->setText(net.isZero() ? "" : kgText(net));
}

} // namespace quendral
