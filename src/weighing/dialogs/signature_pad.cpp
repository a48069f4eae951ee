#include "weighing/dialogs/signature_pad.h"

#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "platform/base/text.h"
#include "ui/forms.h"
#include "ui/style/style.h"
#include "weighing/rules/records/signature.h"

#include <QMouseEvent>

namespace quendral {
namespace {

constexpr QRect display{0, 0, 320, 240};
constexpr int signedResult = 0, backResult = -1;

QPen inkPen(qreal width)
{
    return {Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
}

} // namespace

tmqsignpad::tmqsignpad()
{
    setFixedSize(display.size() * zoom);
    setCursor(Qt::CrossCursor);
}

void tmqsignpad::start(const QImage& background)
{
    m_background = background;
    m_ink.clear();
    update();
}

QImage tmqsignpad::signature() const
{
    constexpr qreal penWidth = 8;
    const QRectF ink = m_ink.boundingRect();
    QImage picture(inkWindow.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QSizeF room = picture.size() - QSizeF(2 * penWidth, 2 * penWidth);
    const qreal scale = std::min(room.width() / (ink.width() + 1), room.height() / (ink.height() + 1));

    QTransform centred;
    centred.translate(picture.width() / 2.0, picture.height() / 2.0)
        .scale(scale, scale)
        .translate(-ink.center().x(), -ink.center().y());
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(centred.map(m_ink), inkPen(penWidth));
    return picture;
}

void tmqsignpad::paintPlainBackground(QPainter& painter) const
{
    painter.setPen(QPen(palette().mid(), 0.5));
    painter.drawRect(QRectF(display).adjusted(0.25, 0.25, -0.25, -0.25));
    painter.drawLine(30, 190, 290, 190);
    for (const auto& [spot, icon] : {std::pair{restartSpot, "edit-clear-all"}, std::pair{saveSpot, "dialog-ok"}}) {
        painter.drawRoundedRect(spot, 3, 3);
        const QRect mark(spot.center() - QPoint(7, 7), QSize(16, 16));
        painter.drawPixmap(mark, themeIcon(icon).pixmap(mark.size() * zoom));
    }
}

void tmqsignpad::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(zoom, zoom);
    painter.fillRect(display, Qt::white);
    if (m_background.isNull())
        paintPlainBackground(painter);
    else
        painter.drawImage(display, m_background);

    painter.setClipRect(inkWindow);
    painter.setPen(inkPen(1.5));
    painter.drawPath(m_ink);
    painter.drawPolyline(m_stroke);
}

void tmqsignpad::mousePressEvent(QMouseEvent* event)
{
    m_stroke = {event->position() / zoom};
}

void tmqsignpad::mouseMoveEvent(QMouseEvent* event)
{
    m_stroke << event->position() / zoom;
    update();
}

/// A stroke that only passes over a spot is part of the signature.
void tmqsignpad::mouseReleaseEvent(QMouseEvent*)
{
    const QPolygonF stroke = std::exchange(m_stroke, {});
    const auto staysOn = [&](const QRectF& spot) {
        return !stroke.isEmpty() && std::ranges::all_of(stroke, [&](QPointF point) { return spot.contains(point); });
    };
    update();
    if (staysOn(restartSpot))
        return onRestart();
    if (staysOn(saveSpot))
        return onSave();

    bool penIsDown = false;
    for (const QPointF point : stroke) {
        const bool isInside = QRectF(inkWindow).contains(point);
        if (isInside)
            penIsDown ? m_ink.lineTo(point) : m_ink.moveTo(point);
        penIsDown = isInside;
    }
}

SignatureForm::SignatureForm() : tmqform("Handtekening", {.windowing = {.modal = true}})
{
    setResult(backResult);
}

Layout SignatureForm::layout()
{
    m_pad = new tmqsignpad;
    m_pad->onRestart = [this] { perform([this] { start(); }); };
    m_pad->onSave = [this] { saveSoon(); };
    return Column{heading("Gelieve hieronder te tekenen"), custom(m_pad).named("tablet").filling(),
                  Buttons{button("Wissen", [this] { start(); }).named("btnWissen").icon("edit-clear-all").large(),
                          button("Terug", [this] { nvexit(); }).icon("go-previous").large().cancels(),
                          button("Bewaren", [this] { saveSoon(); }).large().primary()}};
}

bool SignatureForm::initvar()
{
    start();
    return true;
}

void SignatureForm::start()
{
    const bool hasLayout = !isBlank(sysvar.signpadlogo);
    m_pad->start(hasLayout ? QImage(appl.path(sysvar.signpadlogo.trimmed())) : QImage());
    if (!hasLayout)
        Dsp_Message(translated("Gelieve een layout te selecteren"), MessageKind::Error, "TMQ");
}

void SignatureForm::saveSoon()
{
    if (!std::exchange(issaving, true))
        timerBewaren.startOnce(200ms);
}

void SignatureForm::save()
{
    if (!isOpen())
        return;
    if (const QString file = signatureFile(parameter(1).text()); !file.isEmpty()) {
        if (m_pad->signature().save(file, "JPEG", 90))
            showNotice(translated("Handtekening bewaard"));
        else
            Dsp_Message(translated("Fout tijdens het bewaren van de handtekening !"), MessageKind::Error, "TMQ");
    }
    accept(signedResult);
}

} // namespace quendral
