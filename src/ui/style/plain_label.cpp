#include "ui/style/plain_label.h"

#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QStyle>

namespace quendral {
namespace {

/// A text laid out in a font within a width, as `QFontMetrics::boundingRect` lays it out.
struct Layout {
    QString text;
    QFont font;
    int dpi;
    int flags;
    int width;

    bool operator==(const Layout&) const = default;
};

size_t qHash(const Layout& layout, size_t seed = 0)
{
    return qHashMulti(seed, layout.text, layout.font, layout.dpi, layout.flags, layout.width);
}

/// Whether the text can wrap only where it is narrower than its lines: it ends no line with a blank, which a line takes
/// in as it fills, and holds no tab, which the room moves.
bool wrapsOnlyWhereNarrower(const QString& text)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        const bool endsLine = at + 1 == text.size() || text[at + 1] == u'\n' || text[at + 1] == QChar::LineSeparator ||
                              text[at + 1] == QChar::ParagraphSeparator;
        if (c == u'\t' || (endsLine && c.isSpace()))
            return false;
    }
    return true;
}

/// The sizes of the texts that labels showed: the windows of one kind show the same captions, and a caption that
/// wraps is asked again at the same few widths.
class Measures {
public:
    QSize of(const Layout& layout, const QFontMetrics& metrics)
    {
        watchFonts();
        if (const auto found = m_sizes.constFind(layout); found != m_sizes.cend())
            return *found;
        const std::optional<QSize> unwrapped = unwrappedWithin(layout, metrics);
        const QSize size = unwrapped ? *unwrapped : measure(layout, metrics);
        keep(layout, size);
        return size;
    }

private:
    static constexpr qsizetype most = 4096;

    QSize measure(const Layout& layout, const QFontMetrics& metrics) const
    {
        return metrics.boundingRect(0, 0, layout.width, 2000, layout.flags, layout.text).size();
    }

    void keep(const Layout& layout, QSize size)
    {
        if (m_sizes.size() >= most)
            m_sizes.clear();
        m_sizes.insert(layout, size);
    }

    /// A text that wraps lies on its own lines, as it would unwrapped, in a room that holds its widest with a line's
    /// height to spare, which is more than its last glyph may stand out beyond it. Most labels that may wrap are asked
    /// for their sizes within rooms that wide, and are measured there once.
    std::optional<QSize> unwrappedWithin(const Layout& layout, const QFontMetrics& metrics)
    {
        if (!(layout.flags & Qt::TextWordWrap) || layout.width <= 0 || !wrapsOnlyWhereNarrower(layout.text))
            return std::nullopt;
        Layout unwrapped = layout;
        unwrapped.flags &= ~Qt::TextWordWrap;
        unwrapped.width = 0;
        auto found = m_sizes.constFind(unwrapped);
        const QSize size = found != m_sizes.cend() ? *found : measure(unwrapped, metrics);
        if (found == m_sizes.cend())
            keep(unwrapped, size);
        if (size.width() + metrics.height() > layout.width)
            return std::nullopt;
        return size;
    }

    /// A font that is added or taken away may change what a font's name stands for.
    void watchFonts()
    {
        if (m_watched == qGuiApp)
            return;
        m_watched = qGuiApp;
        m_sizes.clear();
        if (qGuiApp)
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [this] { m_sizes.clear(); });
    }

    QHash<Layout, QSize> m_sizes;
    QPointer<QGuiApplication> m_watched;
};

Measures& measures()
{
    static Measures measures;
    return measures;
}

} // namespace

PlainLabel::PlainLabel(const QString& text, QWidget* parent, Qt::WindowFlags flags) : QLabel(text, parent, flags)
{
    setTextFormat(Qt::PlainText);
}

bool PlainLabel::isPlainText() const
{
    // A buddy underlines an access key, a selectable text is laid out as a document, and a frame widens an indent;
    // QLabel gives no text a width of its own.
    return !text().isEmpty() && textFormat() == Qt::PlainText && pixmap().isNull() && picture().isNull() && !movie() &&
           !buddy() && frameWidth() == 0 &&
           !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard));
}

PlainLabel::Measured PlainLabel::now() const
{
    ensurePolished();
    const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const int flags = int(QStyle::visualAlignment(direction, alignment())) | Qt::TextExpandTabs |
                      (wordWrap() ? int(Qt::TextWordWrap) : 0);
    return {.text = text(),
            .font = font(),
            .flags = flags,
            .margins = contentsMargins(),
            .margin = margin(),
            .indent = indent(),
            .least = minimumSize(),
            .most = maximumSize(),
            .dpi = logicalDpiY()};
}

QSize PlainLabel::sizeFor(const Measured& with, int width) const
{
    if (with.least.width() > 0)
        width = std::max(width, with.least.width());
    int across = 2 * with.margin;
    int down = across;
    if (with.indent > 0) {
        if (with.flags & (Qt::AlignLeft | Qt::AlignRight))
            across += with.indent;
        if (with.flags & (Qt::AlignTop | Qt::AlignBottom))
            down += with.indent;
    }
    const QFontMetrics metrics = fontMetrics();
    const bool wraps = with.flags & Qt::TextWordWrap;
    // A wrapping text without a width tries narrower ones while it stays low, as QLabel does.
    const bool tries = width < 0 && wraps;
    if (tries)
        width = std::min(metrics.averageCharWidth() * 80, with.most.width());
    else if (width < 0)
        width = 2000;
    width -= across + with.margins.left() + with.margins.right();
    // The alignment within the width changes no size; a text that does not wrap is as large at any width.
    const int flags = with.flags & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    const auto within = [&](int room) {
        return measures().of({with.text, with.font, with.dpi, flags, wraps ? room : 0}, metrics);
    };
    QSize text = within(width);
    if (tries && text.height() < 4 * metrics.lineSpacing() && text.width() > width / 2)
        text = within(width / 2);
    if (tries && text.height() < 2 * metrics.lineSpacing() && text.width() > width / 4)
        text = within(width / 4);
    const QSize around(with.margins.left() + with.margins.right(), with.margins.top() + with.margins.bottom());
    return (text + QSize(across, down) + around).expandedTo(with.least);
}

const PlainLabel::Measured& PlainLabel::measured() const
{
    Measured with = now();
    if (m_measured && m_measured->sameAs(with))
        return *m_measured;
    with.size = sizeFor(with, -1);
    with.smallest = {sizeFor(with, 0).width(), std::min(with.size.height(), sizeFor(with, QWIDGETSIZE_MAX).height())};
    m_measured = std::move(with);
    return *m_measured;
}

QSize PlainLabel::sizeHint() const
{
    return isPlainText() ? measured().size : QLabel::sizeHint();
}

QSize PlainLabel::minimumSizeHint() const
{
    return isPlainText() ? measured().smallest : QLabel::minimumSizeHint();
}

int PlainLabel::heightForWidth(int width) const
{
    return isPlainText() ? sizeFor(measured(), width).height() : QLabel::heightForWidth(width);
}

} // namespace quendral
