#include "devices/forms/touch_grid.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace quendral {
namespace {

/// Between a key's edge and what its face shows.
constexpr QMargins faceMargins(4, 2, 4, 2);

/// A key that shows its caption centred, wrapped over as many lines as it takes; a button's own text does not wrap.
/// It paints the caption itself, as a word-wrapping label over its whole face would, without a label and a layout to
/// measure it for every key of a page.
class CaptionKey : public QPushButton {
public:
    CaptionKey(QString caption, const QFont& font) : m_caption(std::move(caption)), m_font(font) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPushButton::paintEvent(event);
        if (m_caption.isEmpty())
            return;
        QPainter painter(this);
        painter.setFont(m_font.resolve(font()));
        const auto direction = m_caption.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
        style()->drawItemText(&painter, rect() - faceMargins, Qt::AlignCenter | Qt::TextWordWrap | direction, palette(),
                              isEnabled(), m_caption, foregroundRole());
    }

private:
    QString m_caption;
    QFont m_font;
};

} // namespace

TouchGrid::TouchGrid(QSize keySize, int spacing, const QFont& keyFont, std::function<void(const QString&)> pressed)
    : m_keySize(keySize), m_keyFont(keyFont), m_pressed(std::move(pressed)), m_grid(new QGridLayout(this))
{
    m_grid->setSpacing(spacing);
    m_grid->setContentsMargins({});
    m_grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
}

void TouchGrid::setKeys(const QList<TouchKey>& keys, int columns)
{
    // One change on the screen, not one per key.
    setUpdatesEnabled(false);
    m_keys.clear();
    // Later, since one of them may be the key that is being pressed.
    while (const std::unique_ptr<QLayoutItem> item{m_grid->takeAt(0)}) {
        item->widget()->hide();
        item->widget()->setObjectName({});
        item->widget()->deleteLater();
    }
    for (int column = 0; column < columns; ++column)
        m_grid->setColumnMinimumWidth(column, m_keySize.width());
    for (int row = 0; row * columns < keys.size(); ++row)
        m_grid->setRowMinimumHeight(row, m_keySize.height());
    for (int place = 0; place < keys.size(); ++place) {
        QWidget* key = keys[place].tag.isEmpty() ? makeGap() : makeKey(keys[place]);
        if (!keys[place].tag.isEmpty())
            key->setObjectName(keys[place].name.isEmpty() ? "btKey" + QString::number(place + 1) : keys[place].name);
        m_grid->addWidget(key, place / columns, place % columns);
    }
    setUpdatesEnabled(true);
}

void TouchGrid::reserve(int columns, int rows)
{
    const int spacing = m_grid->spacing();
    setMinimumSize(columns * (m_keySize.width() + spacing) - spacing, rows * (m_keySize.height() + spacing) - spacing);
}

void TouchGrid::setKeyEnabled(const QString& tag, bool enabled)
{
    if (QPushButton* key = m_keys.value(tag))
        key->setEnabled(enabled);
}

/// A layout leaves out the spacing of a row or column that holds nothing, which would move the keys after it.
QWidget* TouchGrid::makeGap() const
{
    auto* gap = new QWidget;
    gap->setFixedSize(m_keySize);
    return gap;
}

QWidget* TouchGrid::makeKey(const TouchKey& key)
{
    QFont font = m_keyFont;
    if (key.points > 0)
        font.setPointSize(key.points);
    const QPixmap picture(key.picture);
    auto* button = picture.isNull() ? new CaptionKey(key.caption, font) : pictureKey(key, picture, font);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(key.caption);
    connect(button, &QPushButton::clicked, this, [this, tag = key.tag] { m_pressed(tag); });
    m_keys.insert(key.tag, button);

    // In a frame of its own, which no style sheet resizes.
    auto* frame = new QWidget;
    frame->setFixedSize(m_keySize);
    button->setParent(frame);
    button->setGeometry({{}, m_keySize});
    return frame;
}

/// A picture over its caption, each in a label of the button's face.
QPushButton* TouchGrid::pictureKey(const TouchKey& key, const QPixmap& picture, const QFont& font) const
{
    auto* button = new QPushButton;
    auto* face = new QVBoxLayout(button);
    face->setContentsMargins(faceMargins);
    face->setSpacing(0);
    const auto addLabel = [&] {
        auto* label = new QLabel;
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setFont(font);
        face->addWidget(label);
        return label;
    };
    const QSize room(m_keySize.width() - 8, m_keySize.height() / (key.caption.isEmpty() ? 1 : 2) - 4);
    addLabel()->setPixmap(picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    if (!key.caption.isEmpty())
        addLabel()->setText(key.caption);
    return button;
}

} // namespace quendral
