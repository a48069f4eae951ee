#include "ui/style/flat_style.h"

#include "ui/style/drawing_store.h"
#include "ui/style/tone.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyleOption>
#include <QToolBar>
#include <QWidget>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace quendral {
namespace {

/// Whether all that the painter paints now lies within `area`, in its own coordinates.
bool paintsOnlyWithin(const QPainter& painter, const QRect& area)
{
    const QPaintEngine* engine = painter.paintEngine();
    const QTransform& toDevice = painter.deviceTransform();
    if (!engine || toDevice.type() > QTransform::TxTranslate || toDevice.dx() != std::trunc(toDevice.dx()) ||
        toDevice.dy() != std::trunc(toDevice.dy()))
        return false;
    // What a widget repaints, in the coordinates of the device; none when it paints all of it.
    const QRegion repainted = engine->systemClip();
    const QRect inDevice = area.translated(int(toDevice.dx()), int(toDevice.dy()));
    return !repainted.isEmpty() &&
           std::ranges::all_of(repainted, [&](const QRect& part) { return inDevice.contains(part); });
}

/// The picture the painter paints on, if it is one whose pixels a box can be laid on as they stand.
const QImage* exactImageOf(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    const auto* device = static_cast<const QImage*>(engine->paintDevice());
    const QTransform& toDevice = painter.deviceTransform();
    const bool plain =
        (device->format() == QImage::Format_RGB32 || device->format() == QImage::Format_ARGB32_Premultiplied) &&
        device->devicePixelRatio() == 1 && toDevice.type() <= QTransform::TxTranslate &&
        toDevice.dx() == std::trunc(toDevice.dx()) && toDevice.dy() == std::trunc(toDevice.dy()) &&
        painter.opacity() == 1 && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    return plain ? device : nullptr;
}

/// The one opaque pixel that all of `ring`'s border, `width` wide, shows on `image`, if it shows one.
std::optional<QRgb> plainGround(const QImage& image, const QRect& ring, int width)
{
    if (!image.rect().contains(ring) || ring.width() <= 2 * width || ring.height() <= 2 * width)
        return std::nullopt;
    const auto* first = reinterpret_cast<const QRgb*>(image.constScanLine(ring.top())) + ring.left();
    const QRgb ground = *first;
    if (qAlpha(ground) != 255)
        return std::nullopt;
    const auto plain = [&](int y, int from, int to) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        return std::all_of(line + from, line + to, [&](QRgb pixel) { return pixel == ground; });
    };
    for (int y = ring.top(); y <= ring.bottom(); ++y) {
        const bool whole = y < ring.top() + width || y > ring.bottom() - width;
        if (whole
                ? !plain(y, ring.left(), ring.right() + 1)
                : !plain(y, ring.left(), ring.left() + width) || !plain(y, ring.right() + 1 - width, ring.right() + 1))
            return std::nullopt;
    }
    return ground;
}

void drawRoundedBox(QPainter* painter, const QRectF& rect, const QBrush& fill, const QPen& outline, qreal radius)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(outline);
    painter->setBrush(fill);
    painter->drawRoundedRect(rect, radius, radius);
    painter->restore();
}

struct BoxLook {
    QSize size;
    quint64 fill;
    quint64 outline;
    qreal width;
    QRgb ground;
    QImage::Format format;
    bool operator==(const BoxLook&) const = default;
};

size_t qHash(const BoxLook& look, size_t seed = 0)
{
    return qHashMulti(seed, look.size.width(), look.size.height(), look.fill, look.outline, look.width, look.ground,
                      int(look.format));
}

/// A box of one size and colours as drawn on one plain ground. Beyond its border the box's fill covers all that lies
/// under it, so the picture is the same pixels as drawing the box there would give wherever the border lies on that
/// ground. The inputs and buttons of a form come in few sizes and colours, and each is repainted often.
const QImage& drawnBox(const BoxLook& look, qreal radius)
{
    thread_local QHash<BoxLook, QImage> drawn;
    // What the pictures hold together: one box may be of 65,536 pixels.
    thread_local qsizetype bytes = 0;
    if (const auto found = drawn.constFind(look); found != drawn.cend())
        return *found;
    constexpr qsizetype mostBytes = 4 << 20;
    if (drawn.size() >= 256 || bytes >= mostBytes) {
        drawn.clear();
        bytes = 0;
    }
    // Drawn with a margin, as near an edge of its picture the painter may draw an outline otherwise.
    constexpr int margin = 2;
    QImage picture(look.size + QSize(2 * margin, 2 * margin), look.format);
    picture.fill(look.ground);
    QPainter painter(&picture);
    const qreal half = look.width / 2;
    drawRoundedBox(&painter, QRectF(QPointF(margin, margin), QSizeF(look.size)).adjusted(half, half, -half, -half),
                   QColor::fromRgba64(QRgba64::fromRgba64(look.fill)),
                   QPen(QColor::fromRgba64(QRgba64::fromRgba64(look.outline)), look.width), radius);
    painter.end();
    const QImage& laid = *drawn.insert(look, picture.copy(margin, margin, look.size.width(), look.size.height()));
    bytes += laid.sizeInBytes();
    return laid;
}

void drawBox(QPainter* painter, const QRect& rect, const QBrush& fill, const QColor& outline, qreal width = 1)
{
    constexpr qreal radius = 3;
    // A widget within a frame, such as the page of a tab, makes the frame repaint behind it each time it repaints
    // itself, and the rounded outline of a large box is costly to draw. Inside its outline and corners it shows its
    // fill alone, which is the same pixels where the fill is opaque.
    const bool opaque = fill.style() == Qt::SolidPattern && fill.color().alpha() == 255;
    const int edge = int(std::ceil(width + radius)) + 1;
    if ((opaque || fill.style() == Qt::NoBrush) && painter->opacity() == 1 &&
        painter->compositionMode() == QPainter::CompositionMode_SourceOver &&
        paintsOnlyWithin(*painter, rect.adjusted(edge, edge, -edge, -edge))) {
        if (opaque)
            painter->fillRect(rect.adjusted(edge, edge, -edge, -edge), fill.color());
        return;
    }
    constexpr int largestLaid = 1 << 16;
    if (opaque && outline.alpha() == 255 && rect.width() * rect.height() <= largestLaid) {
        if (const QImage* device = exactImageOf(*painter)) {
            const QPoint offset(int(painter->deviceTransform().dx()), int(painter->deviceTransform().dy()));
            if (const auto ground = plainGround(*device, rect.translated(offset), edge)) {
                painter->drawImage(rect.topLeft(), drawnBox({rect.size(), fill.color().rgba64(), outline.rgba64(),
                                                             width, *ground, device->format()},
                                                            radius));
                return;
            }
        }
    }
    drawRoundedBox(painter, QRectF(rect).adjusted(width / 2, width / 2, -width / 2, -width / 2), fill,
                   QPen(outline, width), radius);
}

void drawInputBox(QPainter* painter, const QStyleOption& option, const QBrush& fill)
{
    const bool open = (option.state & QStyle::State_Enabled) && !(option.state & QStyle::State_ReadOnly);
    const bool onAccent = fill.color() == colourOf(Tone::Accent);
    if (open && (option.state & QStyle::State_HasFocus))
        drawBox(painter, option.rect, fill, colourOf(onAccent ? Tone::Normal : Tone::Accent), 2);
    else
        drawBox(painter, option.rect, fill, onAccent ? fill.color() : open ? colours::outline : colours::rule);
}

/// A line edit that cannot be edited has the read-only colour, unless it is marked with a colour of its own.
QBrush lineEditFill(const QStyleOption& option)
{
    const QBrush& base = option.palette.base();
    const bool plain = base.style() == Qt::SolidPattern && base.color() == colours::surface;
    return option.state & QStyle::State_ReadOnly && plain ? QBrush(colours::readOnly) : base;
}

QColor buttonColour(const QStyleOption& option)
{
    const QColor colour = option.palette.button().color();
    if (option.state & QStyle::State_Sunken)
        return colour.darker(112);
    if (option.state & QStyle::State_On && colour != colourOf(Tone::Accent))
        return colour.darker(112);
    return option.state & QStyle::State_MouseOver ? colour.darker(104) : colour;
}

/// Fusion would keep a picture of it for each palette, and every input of every form that opens has a new one. Qt's
/// cache drops such pictures in the end, but never their names.
void drawComboBox(QPainter* painter, const QStyleOptionComboBox& box, const QRect& button)
{
    if (box.frame)
        drawInputBox(painter, box, box.editable ? box.palette.base() : buttonColour(box));
    if (!(box.subControls & QStyle::SC_ComboBoxArrow))
        return;
    QColor colour = box.palette.buttonText().color();
    colour.setAlpha(160);
    const QPointF centre = QRectF(button).center();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    painter->drawPolygon(QPolygonF({centre + QPointF(-4, -2), centre + QPointF(4, -2), centre + QPointF(0, 2)}));
    painter->restore();
}

void drawTab(QPainter* painter, const QStyleOption& option)
{
    const QRect rect = option.rect;
    if (option.state & QStyle::State_Selected)
        painter->fillRect(rect.left() + 2, rect.bottom() - 3, rect.width() - 4, 3, colourOf(Tone::Accent));
    else if (option.state & QStyle::State_MouseOver)
        painter->fillRect(rect.left() + 2, rect.bottom() - 3, rect.width() - 4, 3, colours::rule);
}

void drawHeading(QPainter* painter, const QRect& rect)
{
    painter->fillRect(rect, colours::readOnly);
    painter->fillRect(rect.left(), rect.bottom(), rect.width(), 1, colours::rule);
    painter->fillRect(rect.right(), rect.top(), 1, rect.height(), colours::rule);
}

/// The sign on a button of a title bar.
void drawWindowSign(QPainter* painter, QStyle::SubControl button, const QPoint& centre)
{
    const QRect sign(centre - QPoint(4, 4), QSize(9, 9));
    if (button == QStyle::SC_TitleBarCloseButton) {
        painter->drawLine(sign.topLeft(), sign.bottomRight());
        painter->drawLine(sign.topRight(), sign.bottomLeft());
    } else if (button == QStyle::SC_TitleBarMinButton) {
        painter->drawLine(sign.bottomLeft(), sign.bottomRight());
    } else if (button == QStyle::SC_TitleBarMaxButton) {
        painter->drawRect(sign.adjusted(0, 0, -1, -1));
    } else {
        painter->drawRect(sign.adjusted(0, 2, -3, -1));
        painter->drawPolyline(
            QPolygon({sign.topLeft() + QPoint(2, 0), sign.topRight(), sign.bottomRight() - QPoint(0, 2)}));
    }
}

QColor frameColour(const QStyleOption& option)
{
    return option.state & QStyle::State_Active ? colourOf(Tone::Accent) : colours::outline;
}

void drawTitleBar(const QStyle& style, const QStyleOptionTitleBar& bar, QPainter* painter, const QWidget* widget)
{
    const auto rectOf = [&](QStyle::SubControl part) {
        return style.subControlRect(QStyle::CC_TitleBar, &bar, part, widget);
    };
    const bool active = bar.state & QStyle::State_Active;
    painter->save();
    painter->fillRect(bar.rect, active ? colourOf(Tone::Accent) : colours::rule);
    painter->setPen(active ? colours::surface : colourOf(Tone::Normal));
    painter->setBrush(Qt::NoBrush);
    const QRect title = rectOf(QStyle::SC_TitleBarLabel).adjusted(6, 0, 0, 0);
    painter->drawText(title, Qt::AlignCenter, bar.fontMetrics.elidedText(bar.text, Qt::ElideRight, title.width()));
    bar.icon.paint(painter, rectOf(QStyle::SC_TitleBarSysMenu));
    for (const auto button : {QStyle::SC_TitleBarMinButton, QStyle::SC_TitleBarNormalButton,
                              QStyle::SC_TitleBarMaxButton, QStyle::SC_TitleBarCloseButton}) {
        const QRect place = rectOf(button);
        if (!place.isValid())
            continue;
        if (bar.activeSubControls & button)
            painter->fillRect(place, QColor(0, 0, 0, 40));
        drawWindowSign(painter, button, place.center());
    }
    painter->restore();
}

/// The standard icons that the style keeps, made once for each direction of the text.
constexpr QStyle::StandardPixmap keptIcons[] = {QStyle::SP_TitleBarMenuButton,
                                                QStyle::SP_ToolBarHorizontalExtensionButton,
                                                QStyle::SP_ToolBarVerticalExtensionButton,
                                                QStyle::SP_TitleBarNormalButton,
                                                QStyle::SP_TitleBarMinButton,
                                                QStyle::SP_TitleBarMaxButton,
                                                QStyle::SP_TitleBarCloseButton,
                                                QStyle::SP_DockWidgetCloseButton};

bool isKept(QStyle::StandardPixmap icon)
{
    return std::ranges::find(keptIcons, icon) != std::end(keptIcons);
}

/// The name under which a store keeps the pictures of a standard icon.
QString storedNameOf(QStyle::StandardPixmap which, bool rightToLeft)
{
    return QString("standard icon %1 %2 %3")
        .arg(int(which))
        .arg(rightToLeft ? "rtl" : "ltr", QGuiApplication::platformName());
}

/// An icon of these pictures, in its normal mode and off state, as Qt's icons of its own pictures are made.
QIcon iconOf(const QList<QImage>& pictures)
{
    QIcon icon;
    for (const QImage& picture : pictures)
        icon.addPixmap(QPixmap::fromImage(picture));
    return icon;
}

/// The pictures of which iconOf() makes an icon that answers as `icon`: Qt's icon of pictures that it reads from files
/// of their listed sizes picks and scales them as it does those added as pictures. None for an icon of the theme, or of
/// pictures in other modes or states, or one whose pictures are not of the sizes that it lists.
QList<QImage> picturesOf(const QIcon& icon)
{
    if (icon.isNull() || !icon.name().isEmpty())
        return {};
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
            if ((mode != QIcon::Normal || state != QIcon::Off) && !icon.availableSizes(mode, state).isEmpty())
                return {};
        }
    }
    QList<QImage> pictures;
    for (const QSize& size : icon.availableSizes()) {
        const QImage picture = icon.pixmap(size, 1.0).toImage();
        if (picture.size() != size)
            return {};
        // As the store keeps it.
        pictures << picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return pictures;
}

/// A standard icon of the style, read once a picture of it is asked for. Each window on the desk or in the dock makes
/// the icons of the menu of its title bar as it opens, which most windows never show. Where the style has a store, the
/// icon is made of the pictures that it keeps, which Qt would otherwise read through its image plugins, and those
/// that it lacks are kept once Qt has made them.
class StandardIconEngine final : public QIconEngine {
public:
    StandardIconEngine(const QProxyStyle& style, DrawingStore* store, QStyle::StandardPixmap which, bool rightToLeft,
                       const QStyleOption* option, const QWidget* widget)
        : m_style(&style), m_store(store), m_which(which), m_rightToLeft(rightToLeft), m_widget(widget)
    {
        if (option)
            m_option = *option;
    }

    QIconEngine* clone() const override { return new StandardIconEngine(*this); }
    QString key() const override { return QStringLiteral("StandardIconEngine"); }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return icon().isNull(); }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size / scale, scale, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The icon is given the place that its size fits in; painted by the icon itself, it would be fitted into that
        // place again, rounded down once more.
        const QPaintDevice* device = painter->device();
        const qreal scale = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, scaledPixmap(rect.size() * scale, mode, state, scale));
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addFile(fileName, size, mode, state);
    }

private:
    /// As the style makes it for the window or the option that first asked for it.
    QIcon& icon()
    {
        if (m_icon)
            return *m_icon;
        const QString stored = storedNameOf(m_which, m_rightToLeft);
        if (m_store) {
            if (const std::optional pictures = m_store->findOfQt(stored))
                return m_icon.emplace(iconOf(*pictures));
        }
        const QStyle* style = m_style ? m_style.data() : QApplication::style();
        const QStyleOption* option = m_option ? &*m_option : nullptr;
        m_icon = m_style ? m_style->QProxyStyle::standardIcon(m_which, option, m_widget)
                         : style->standardIcon(m_which, option, m_widget);
        if (m_store) {
            if (const QList pictures = picturesOf(*m_icon); !pictures.isEmpty()) {
                m_store->addOfQt(stored, pictures);
                m_store->saveAside();
            }
        }
        return *m_icon;
    }

    QPointer<const QProxyStyle> m_style;
    DrawingStore* m_store;
    QStyle::StandardPixmap m_which;
    bool m_rightToLeft;
    std::optional<QStyleOption> m_option;
    QPointer<const QWidget> m_widget;
    std::optional<QIcon> m_icon;
};

/// Qt's raster engine hands a fill of more than 95 lines to the threads of its global pool, and waits for them. For
/// the few pixels of a scroll bar, waking them costs several times the work, and the first such fill makes the threads
/// too: the dock's bar took more than a millisecond of the start so. A tall bar is drawn in strips that this thread
/// fills on its own.
constexpr int stripRows = 40;

/// What the strips of a control take in: Fusion paints a shadow or two beside it.
QRect stripArea(const QRect& rect)
{
    return rect.adjusted(-4, -4, 4, 4);
}

/// Only where the strips come out as the whole would: on whole pixels of a picture, and only where what is painted
/// stays within them.
bool drawsInStrips(const QStyleOptionComplex& option, QPainter& painter)
{
    const QTransform& transform = painter.transform();
    const qreal ratio = painter.device()->devicePixelRatio();
    const QPaintEngine* engine = painter.paintEngine();
    if (option.rect.height() * ratio <= stripRows || !engine || engine->type() != QPaintEngine::Raster ||
        transform.type() > QTransform::TxTranslate || transform.dx() != std::round(transform.dx()) ||
        transform.dy() != std::round(transform.dy()) || ratio != std::round(ratio) || painter.opacity() != 1 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.hasClipping())
        return false;
    const QRegion clip = engine->systemClip();
    return !clip.isEmpty() &&
           painter.deviceTransform().mapRect(QRectF(stripArea(option.rect))).contains(QRectF(clip.boundingRect()));
}

/// Has `draw` paint `rect` a strip at a time, each strip as the whole would have painted it there.
void drawInStrips(QPainter* painter, const QRect& rect, const std::function<void(QPainter*)>& draw)
{
    const qreal ratio = painter->device()->devicePixelRatio();
    const QRect area = stripArea(rect);
    const int height = std::max(1, int(stripRows / ratio));
    for (int top = area.top(); top <= area.bottom(); top += height) {
        const QRect strip(area.left(), top, area.width(), std::min(height, area.bottom() + 1 - top));
        QImage picture(strip.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        {
            QPainter inStrip(&picture);
            inStrip.setRenderHints(painter->renderHints());
            inStrip.translate(-strip.topLeft());
            draw(&inStrip);
        }
        painter->drawImage(strip.topLeft(), picture);
    }
}

} // namespace

void FlatStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element == PE_PanelLineEdit && frame && frame->lineWidth > 0)
        drawInputBox(painter, *option, lineEditFill(*option));
    else if (element == PE_FrameLineEdit || (element == PE_Frame && widget && widget->inherits("QPlainTextEdit")))
        drawInputBox(painter, *option, Qt::NoBrush);
    else if (element == PE_PanelButtonCommand)
        drawInputBox(painter, *option, buttonColour(*option));
    else if (element == PE_FrameTabWidget)
        drawBox(painter, option->rect, colours::surface, colours::rule);
    else if (element == PE_FrameWindow)
        qDrawPlainRect(painter, option->rect, frameColour(*option));
    else if (element != PE_FrameTabBarBase && element != PE_FrameStatusBarItem)
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FlatStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    if (element == CE_TabBarTabShape)
        drawTab(painter, *option);
    else if (element == CE_HeaderSection || element == CE_HeaderEmptyArea)
        drawHeading(painter, option->rect);
    else if (element == CE_ToolBar)
        painter->fillRect(option->rect.left(), option->rect.bottom(), option->rect.width(), 1, colours::rule);
    else
        QProxyStyle::drawControl(element, option, painter, widget);
}

void FlatStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const
{
    if (const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option); bar && control == CC_TitleBar)
        drawTitleBar(*this, *bar, painter, widget);
    else if (const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option); box && control == CC_ComboBox)
        drawComboBox(painter, *box, subControlRect(control, box, SC_ComboBoxArrow, widget));
    else if (control == CC_ScrollBar && drawsInStrips(*option, *painter))
        drawInStrips(painter, option->rect,
                     [&](QPainter* strip) { QProxyStyle::drawComplexControl(control, option, strip, widget); });
    else
        QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QSize FlatStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                  const QWidget* widget) const
{
    QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    const int line = option ? option->fontMetrics.height() + verticalPadding : 0;
    switch (type) {
    case CT_LineEdit:
    case CT_ComboBox: size.setHeight(line); break;
    case CT_PushButton:
        size = {std::max(size.width(), contents.width() + 16), std::max(line + 2, contents.height() + 8)};
        break;
    case CT_TabBarTab: size.setHeight(line + 6); break;
    case CT_MenuItem:
    case CT_ItemViewItem: size.rheight() += 4; break;
    default: break;
    }
    return size;
}

/// The icons are drawn in thin dark lines, which greying alone hardly changes.
QPixmap FlatStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const
{
    QPixmap generated = QProxyStyle::generatedIconPixmap(mode, pixmap, option);
    if (mode == QIcon::Disabled && !generated.isNull()) {
        QPainter painter(&generated);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.fillRect(generated.rect(), QColor(0, 0, 0, 110));
    }
    return generated;
}

int FlatStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* answer) const
{
    switch (hint) {
    case SH_ComboBox_Popup:
    case SH_ComboBox_AllowWheelScrolling: // Scrolling past a list must not change a value.
    case SH_EtchDisabledText:
    case SH_WindowFrame_Mask:
    case SH_DialogButtonBox_ButtonsHaveIcons: return false;
    case SH_MenuBar_AltKeyNavigation: return true; // The menus have no access keys, which are for the forms.
    case SH_Widget_Animation_Duration:
        // A main window moves its toolbars to their places through an animation, of no length where nothing is
        // dragged, each time it is laid out. A toolbar that cannot be moved has no way there to show.
        if (const auto* toolBar = qobject_cast<const QToolBar*>(widget); toolBar && !toolBar->isMovable())
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, answer);
    default: return QProxyStyle::styleHint(hint, option, widget, answer);
    }
}

QIcon FlatStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // Each toolbar and menu bar asks for its extension button's when it is made, and a dock or a form's title bar for
    // its buttons' each time that it lays them out, and a form's window four times for the icon of its menu as it is
    // made; Qt reads the pictures again each time. They follow only the direction of the text.
    if (!isKept(icon))
        return QProxyStyle::standardIcon(icon, option, widget);
    const bool rightToLeft = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    const std::pair key(int(icon), rightToLeft);
    if (const auto found = m_keptIcons.constFind(key); found != m_keptIcons.cend())
        return *found;
    return *m_keptIcons.insert(key, QIcon(new StandardIconEngine(*this, m_store, icon, rightToLeft, option, widget)));
}

bool FlatStyle::keepsPicturesOf(DrawingStore& store, const QList<StandardPixmap>& icons, bool rightToLeft)
{
    return std::ranges::all_of(
        icons, [&](StandardPixmap icon) { return isKept(icon) && store.findOfQt(storedNameOf(icon, rightToLeft)); });
}

int FlatStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_TabBarTabShiftVertical: return 0;
    case PM_HeaderMargin: return 5;
    case PM_SmallIconSize:
    case PM_LineEditIconSize:
    case PM_LineEditIconMargin:
        // A line edit asks for these each time it repaints a part of itself, as when its cursor or read-only changes.
        if (!option)
            return keptMetric(metric, widget);
        return QProxyStyle::pixelMetric(metric, option, widget);
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int FlatStyle::keptMetric(PixelMetric metric, const QWidget* widget) const
{
    // Without an option, Fusion scales them by the resolution of the main screen alone.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi = screen ? qRound(screen->logicalDotsPerInchX()) : 0;
    KeptMetric& kept = m_keptMetrics[metric == PM_SmallIconSize ? 0 : metric == PM_LineEditIconSize ? 1 : 2];
    if (kept.dpi != dpi)
        kept = {dpi, QProxyStyle::pixelMetric(metric, nullptr, widget)};
    return kept.value;
}

} // namespace quendral
