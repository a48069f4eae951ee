/*
 * Compares text painted by the program's own code with the same text painted by Qt, pixel for
 * pixel. Each picture starts from the same ground in paintedBy, and the two sides get the same
 * painter settings, so a difference can come from the text call alone or from what it leaves set
 * on the painter. The first test sets drawLaidText against QPainter::drawText, the second
 * elidedLine against QFontMetrics, and the third FlatStyle against Fusion. The expected pictures
 * are painted during the run, so they follow the fonts and the Qt at hand.
 */
#include "ui/style/laid_line.h"

#include "ui/style/flat_style.h"

#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quendral {
namespace {

QImage paintedBy(const std::function<void(QPainter&)>& paint)
{
    QImage image(160, 60, QImage::Format_RGB32);
    // A new QImage holds undefined pixels. Without this fill two pictures could differ where
    // nothing was painted.
    image.fill(colours::window);
    QPainter painter(&image);
    paint(painter);
    return image;
}

/// A line painted from its glyphs has the pixels that QPainter::drawText gives it, wherever it is placed and however
/// it is cut; what it cannot lay out as drawText does, drawText paints.
TEST(LaidLine, PaintsTheSamePixelsAsDrawText)
{
    // The program's font, whose lines are not a whole number of pixels high.
    const QFont font("Liberation Sans", 10);
    QFont large = font;
    // Lines of this size are higher than the 43 pixels of room, so the large cases reach past the
    // top and bottom of their place.
    large.setPixelSize(54);
    large.setBold(true);
    QFont underlined = font;
    underlined.setUnderline(true);
    struct Case {
        QString text;
        QRect rect;
        int flags;
        QFont font;
        // Last and with a default, so that a case names a direction just where it paints from
        // right to left.
        Qt::LayoutDirection direction = Qt::LeftToRight;
    };
    // Spans x 7 to 147 and y 5 to 47 of the 160 by 60 picture. The margin around it shows text
    // that spills over its place, and takes the marks painted after the text.
    const QRect room(7, 5, 141, 43);
    const Case cases[] = {
        {"Weegbrug 1", room, 0, font},
        {"Weegbrug 1", room, Qt::AlignCenter, font},
        {"Weegbrug 1", room, Qt::AlignRight | Qt::AlignBottom, font},
        {"Weegbrug 1", room, Qt::AlignHCenter | Qt::AlignTop, font},
        {"Weegbrug 1", room.adjusted(0, 0, 0, -22), Qt::AlignLeft | Qt::AlignVCenter, font},
        {"  Netto   ", room, Qt::AlignRight | Qt::AlignVCenter, font},
        {"  Netto   ", room, Qt::AlignHCenter | Qt::AlignVCenter, font},
        {"Pesée à l'entrée — œuvre…", room, Qt::AlignLeft | Qt::AlignVCenter, font},
        {"12.340", room, Qt::AlignRight | Qt::AlignVCenter, large},
        // Larger than its place, it is cut at the edges, unless it may not be.
        {"12.340", room.adjusted(0, 0, -60, -20), Qt::AlignRight | Qt::AlignVCenter, large},
        {"12.340", room.adjusted(30, 10, -60, -20), Qt::AlignCenter | Qt::TextDontClip, large},
        {"Omschrijving van het product", QRect(9, 9, 41, 9), Qt::AlignLeft | Qt::AlignTop, font},
        {"OK", room, Qt::AlignCenter | Qt::TextShowMnemonic, font},
        {"&Wegen", room, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, font},
        {"&Wegen", room, Qt::AlignCenter | Qt::TextHideMnemonic, font},
        {"Leverancier", room, Qt::AlignCenter, underlined},
        {"Twee\nregels", room, Qt::AlignCenter, font},
        {"Kolom\tkolom", room, Qt::AlignLeft | Qt::TextExpandTabs, font},
        // Wrapped, also where not all its lines fit, where a word is wider than its place, and where it has none.
        {"Weegbrug 1 staat al een tijd buiten gebruik", room, Qt::AlignLeft | Qt::TextWordWrap, font},
        {"Weegbrug 1 staat al een tijd buiten gebruik  ", room.adjusted(0, 0, -40, 0),
         Qt::AlignRight | Qt::AlignBottom | Qt::TextWordWrap, font},
        {"Weegbrug 1 staat al een tijd buiten gebruik", room.adjusted(0, 0, -50, -10),
         Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, font},
        {"Weegbrug 1 staat al een tijd buiten gebruik", room.adjusted(20, 0, -50, -30),
         Qt::AlignCenter | Qt::TextWordWrap | Qt::TextDontClip, font},
        {"Weegbrug 1 staat al een tijd buiten gebruik en wacht op een technicus", room.adjusted(0, 0, -50, -22),
         Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, font},
        {"Weegbrug 1 staat al een tijd buiten gebruik en wacht op een technicus", room.adjusted(0, 0, -50, -22),
         Qt::AlignRight | Qt::AlignBottom | Qt::TextWordWrap, font},
        {"Communicatieverbindingsfout op COM1", QRect(9, 9, 50, 40), Qt::AlignLeft | Qt::TextWordWrap, font},
        {"Off-line", QRect(9, 9, 0, 40), Qt::AlignLeft | Qt::TextWordWrap, font},
        {"Weegbrug 1 staat al een tijd buiten gebruik", room, Qt::AlignLeft | Qt::TextWrapAnywhere, font},
        {"Weegbrug 1", room, Qt::AlignLeft | Qt::AlignVCenter, font, Qt::RightToLeft},
        {"Weegbrug 1", room, Qt::AlignRight | Qt::TextForceLeftToRight, font, Qt::RightToLeft},
        {"مرحبا بالعالم", room, Qt::AlignLeft | Qt::AlignVCenter, font},
        {"Weegbrug مرحبا 2", room, Qt::AlignRight | Qt::AlignVCenter, font},
    };
    for (const Case& with : cases) {
        // Sets direction, font and pen alike for both sides, then paints the marks after the text.
        // The caller's draw is thus the one step that differs between the expected picture and the
        // tested one.
        const auto paint = [&](const std::function<void(QPainter&)>& draw) {
            return paintedBy([&](QPainter& painter) {
                painter.setLayoutDirection(with.direction);
                painter.setFont(with.font);
                painter.setPen(QColor(0x1d, 0x25, 0x2e));
                draw(painter);
                // What it leaves set is what drawText leaves.
                painter.fillRect(0, 0, 4, 4, painter.pen().color());
                // The frame runs 3 pixels outside room, from (4, 2), and the square above fills
                // the corner before it. A clip to room left on the painter would cut both away,
                // and a changed pen would show in their colour.
                painter.drawRect(room.adjusted(-3, -3, 3, 3));
            });
        };
        // Painted once for each case, before drawLaidText sees its text, and then held against
        // both rounds.
        const QImage expected = paint([&](QPainter& painter) { painter.drawText(with.rect, with.flags, with.text); });
        // Painted twice, the second time from the glyphs laid out the first time.
        for (int time = 0; time < 2; ++time) {
            EXPECT_EQ(paint([&](QPainter& painter) { drawLaidText(painter, with.rect, with.flags, with.text); }),
                      expected)
                << with.text.toStdString() << " with " << std::hex << with.flags;
        }
    }
}

/// A text is cut where QFontMetrics cuts it, also where it just fits.
TEST(LaidLine, ElidesAsQFontMetrics)
{
    // The picture is never looked at. It gives the painter a device, from which its font metrics
    // take their resolution.
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(QFont("Liberation Sans", 9));
    for (const QString& text : {QString("Aanduider off-line gezet door PC"), QString("Netto  "), QString("W"),
                                QString("Pesée à l'entrée"), QString()}) {
        const qreal natural = painter.fontMetrics().horizontalAdvance(text);
        // The widths around natural catch a rounding that differs by one pixel. For the null text
        // natural is 0, so these become -1, 0 and 1, and a negative width is tried too. The
        // comparison takes a null string and an empty one as equal.
        for (const int width : {0, 5, int(natural) - 1, int(natural), int(natural) + 1, 400}) {
            EXPECT_EQ(elidedLine(painter, text, width), painter.fontMetrics().elidedText(text, Qt::ElideRight, width))
                << text.toStdString() << " in " << width;
        }
    }
}

/// The style paints the texts of buttons and labels as Fusion does, enabled or not.
TEST(LaidLine, TheStylePaintsTextsAsFusion)
{
    // The factory hands over ownership of the style, so the pointer must delete it.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    const FlatStyle flat;
    QPalette palette;
    palette.setColor(QPalette::ButtonText, QColor(0x1f, 0x66, 0xb3));
    // Must follow the line above: setColor without a group sets the colour in all groups, and
    // would overwrite this one for disabled texts.
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x98, 0xa2, 0xad));
    for (const bool enabled : {true, false}) {
        // The enabled argument of drawItemText does not choose the palette's group. The group is
        // set to match here, as a widget's own palette would have it.
        palette.setCurrentColorGroup(enabled ? QPalette::Active : QPalette::Disabled);
        // With ButtonText the text takes the palette's colour, with NoRole the pen that the
        // painter already has, here dark red.
        for (const auto role : {QPalette::ButtonText, QPalette::NoRole}) {
            for (const QString& text : {QString("Opslaan"), QString("&Opslaan"), QString()}) {
                const auto paint = [&](const QStyle& style) {
                    return paintedBy([&](QPainter& painter) {
                        painter.setFont(QFont("Liberation Sans", 10));
                        painter.setPen(QPen(Qt::darkRed, 2));
                        style.drawItemText(&painter, QRect(10, 10, 120, 30), Qt::AlignCenter | Qt::TextShowMnemonic,
                                           palette, enabled, text, role);
                        // Painted with whatever pen the style leaves. If one style put back the
                        // dark red pen of width 2 and the other did not, this line would differ.
                        painter.drawLine(0, 0, 20, 20);
                    });
                };
                EXPECT_EQ(paint(flat), paint(*fusion)) << text.toStdString() << " enabled " << enabled;
            }
        }
    }
}

} // namespace
} // namespace quendral
