#include "app/window/desk.h"

#include "lib/appl/appl.h"
#include "lib/appl/firms.h"
#include "lib/settings/sysvar.h"
#include "platform/base/background.h"
#include "ui/style/style.h"

#include <QBackingStore>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMdiSubWindow>
#include <QPainter>

namespace quendral {
namespace {

constexpr QColor standardBackground{0xe3, 0xe8, 0xee};

QFont inBold(QFont font)
{
    font.setBold(true);
    return font;
}

/// The names are scaled, since each further font size slows the start.
constexpr qreal firmScale = 1.4;
constexpr qreal programScale = 2.6;
const QString programName = "Quendral";
constexpr int firmFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip;
constexpr int programFlags = Qt::AlignHCenter | Qt::AlignBottom | Qt::TextDontClip;

/// The program's and the firm's name, faintly.
void paintNames(QPainter& painter, const QPoint& centre, QColor ink, const QString& firm)
{
    // Faint by the ink itself: text drawn with the painter's opacity is blended on threads that Qt starts for it, which
    // the first paint then waits for.
    ink.setAlphaF(0.28F);
    painter.setPen(ink);
    painter.translate(centre);
    painter.scale(firmScale, firmScale);
    painter.drawText(QRect(), firmFlags, firm);
    painter.scale(programScale, programScale);
    painter.setFont(inBold(painter.font()));
    painter.drawText(QRect(), programFlags, programName);
}

/// The format of the window's picture, where it has one of its own.
QImage::Format formatOfPicture(const QWidget& widget)
{
    QBackingStore* store = widget.window()->backingStore();
    const QPaintDevice* device = store ? store->paintDevice() : nullptr;
    return device && device->devType() == QInternal::Image ? static_cast<const QImage*>(device)->format()
                                                           : QImage::Format_Invalid;
}

} // namespace

Desk::Desk()
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setOption(DontMaximizeSubWindowOnActivation);
}

Desk::~Desk()
{
    if (m_namesAhead.valid())
        m_namesAhead.wait();
}

void Desk::screen_bitmap()
{
    m_picture = sysvar.__screen_picture.isEmpty() ? QPixmap() : QPixmap(appl.path(sysvar.__screen_picture));
    setBackground(sysvar.__screen_backcolor == 0 ? standardBackground : storedColour(sysvar.__screen_backcolor));
}

void Desk::paintNamesAhead(QImage::Format format)
{
    if (!m_picture.isNull() || format == QImage::Format_Invalid)
        return;
    m_namesAhead = onThreadOfItsOwn([names = namesFor(format)] { return painted(names); });
}

Desk::Names Desk::namesFor(QImage::Format format) const
{
    const bool isDark = qGray(background().color().rgb()) < 128;
    return {.firm = firstFirmName(),
            .font = viewport()->font().toString(),
            .ink = isDark ? pale(colourOf(Tone::Muted)) : colourOf(Tone::Muted),
            .paper = background().color(),
            .format = format,
            .ratio = viewport()->devicePixelRatioF(),
            .dpi = viewport()->logicalDpiY()};
}

Desk::Names Desk::painted(Names names)
{
    QFont font;
    font.fromString(names.font);
    // The names reach as far as their texts at their scales, and their glyphs a little beyond.
    const QRectF firm = QFontMetricsF(font).boundingRect(QRectF(), firmFlags, names.firm);
    const QRectF program = QFontMetricsF(inBold(font)).boundingRect(QRectF(), programFlags, programName);
    const qreal beyond = QFontMetricsF(font).height();
    const QRect area = (QRectF(firm.topLeft() * firmScale, firm.size() * firmScale) |
                        QRectF(program.topLeft() * firmScale * programScale, program.size() * firmScale * programScale))
                           .adjusted(-beyond, -beyond, beyond, beyond)
                           .toAlignedRect();
    names.picture = QImage(area.size() * names.ratio, names.format);
    names.picture.setDevicePixelRatio(names.ratio);
    const int dotsPerMetre = qRound(names.dpi / 0.0254);
    names.picture.setDotsPerMeterX(dotsPerMetre);
    names.picture.setDotsPerMeterY(dotsPerMetre);
    names.picture.fill(names.paper);
    names.centre = -area.topLeft();
    QPainter painter(&names.picture);
    painter.setFont(font);
    paintNames(painter, names.centre, names.ink, names.firm);
    return names;
}

const Desk::Names& Desk::names(QImage::Format format)
{
    const Names wanted = namesFor(format);
    if (m_namesAhead.valid() && (!m_names || !m_names->sameAs(wanted))) {
        // What failed there fails here again, and is raised then.
        try {
            m_names = std::exchange(m_namesAhead, {}).get();
        } catch (...) {
            m_names.reset();
        }
    }
    // Painted on this thread where the worker has not painted what the desk shows now.
    if (!m_names || !m_names->sameAs(wanted))
        m_names = painted(wanted);
    return *m_names;
}

void Desk::paintEvent(QPaintEvent* event)
{
    QMdiArea::paintEvent(event);
    if (firstPainted)
        std::exchange(firstPainted, {})();

    const QRect area = viewport()->rect();
    const bool isDark = qGray(background().color().rgb()) < 128;
    const auto ink = [isDark](Tone tone) { return isDark ? pale(colourOf(tone)) : colourOf(tone); };
    QPainter painter(viewport());
    if (m_picture.isNull()) {
        // On the colour of the background, in the format of the window's picture: put there, they look as they would
        // painted in place.
        if (const QImage::Format format = formatOfPicture(*this); format != QImage::Format_Invalid) {
            const Names& shown = names(format);
            painter.drawImage(area.center() - shown.centre, shown.picture);
        } else {
            painter.save();
            paintNames(painter, area.center(), ink(Tone::Muted), firstFirmName());
            painter.restore();
        }
    }
    painter.drawPixmap(area.center() - m_picture.rect().center(), m_picture);

    const QRect lines = area.marginsRemoved(QMargins() + spacing::margin);
    painter.setPen(ink(Tone::Good));
    painter.drawText(lines, Qt::AlignRight | Qt::TextWordWrap, appl.lbltaginfo);
}

void Desk::contextMenuEvent(QContextMenuEvent* event)
{
    // A click that a form has no use for comes by here too.
    const auto isHit = [event](const QMdiSubWindow* form) {
        return form->isVisible() && form->geometry().contains(event->pos());
    };
    if (rightClicked && std::ranges::none_of(subWindowList(), isHit))
        rightClicked(event->globalPos());
}

void Desk::scrollContentsBy(int dx, int dy)
{
    QMdiArea::scrollContentsBy(dx, dy);
    viewport()->update();
}

} // namespace quendral
