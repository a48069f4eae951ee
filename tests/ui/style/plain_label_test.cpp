#include "ui/style/plain_label.h"

#include "ui/style/flat_style.h"
#include "ui/style/style.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace quendral {
namespace {

const QString message = "Weegbrug 1 staat al een tijd buiten gebruik en wacht op een technicus: bel 0470 12 34 56";

/// Its sizes, and its heights at any width, are QLabel's for the same text, however it is set, and follow what changes
/// them.
TEST(PlainLabel, HasTheSizesOfAQLabelOfTheSameText)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    QFont large = QApplication::font();
    large.setPointSize(large.pointSize() * 2);
    struct Case {
        QString text;
        std::function<void(QLabel&)> set = [](QLabel&) {};
    };
    const Case cases[] = {
        {"  Datum : 31/12/2026     Dossier : DEMO.DOS"},
        {""},
        {"Nederlands", [&](QLabel& label) { label.setFont(bold); }},
        {"Français\tà la ligne\nWeegbrug", [&](QLabel& label) { label.setFont(large); }},
        {"DEMO",
         [](QLabel& label) {
             label.setContentsMargins(0, 0, 6, 0);
             label.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
         }},
        {"Exclusief",
         [](QLabel& label) {
             label.setAlignment(Qt::AlignCenter);
             label.setMinimumSize(120, 30);
         }},
        {"a & b, <b>not bold</b>"},
        {message, [](QLabel& label) { label.setWordWrap(true); }},
        {message,
         [&](QLabel& label) {
             label.setWordWrap(true);
             label.setFont(large);
             label.setAlignment(Qt::AlignRight | Qt::AlignBottom);
         }},
        {"Aantal tickets bij een weging", [](QLabel& label) { label.setIndent(8); }},
        {"Aantal tickets bij een weging",
         [](QLabel& label) {
             label.setWordWrap(true);
             label.setIndent(6);
             label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
         }},
        {message,
         [](QLabel& label) {
             label.setWordWrap(true);
             label.setMargin(3);
             label.setContentsMargins(2, 1, 4, 5);
         }},
        // A caption that wraps in its column of labels, as wide as the widest.
        {"Adres van het gewicht",
         [](QLabel& label) {
             label.setWordWrap(true);
             label.setFixedWidth(96);
         }},
        {"Omschrijving",
         [](QLabel& label) {
             label.setWordWrap(true);
             label.setMaximumWidth(60);
         }},
        {"مرحبا بالعالم الكبير", [](QLabel& label) { label.setWordWrap(true); }},
    };
    for (const Case& with : cases) {
        QLabel plain;
        plain.setTextFormat(Qt::PlainText);
        PlainLabel label;
        for (QLabel* each : {static_cast<QLabel*>(&plain), static_cast<QLabel*>(&label)}) {
            each->setText(with.text);
            with.set(*each);
        }
        const std::string text = with.text.toStdString();
        EXPECT_EQ(label.sizeHint(), plain.sizeHint()) << text;
        EXPECT_EQ(label.minimumSizeHint(), plain.minimumSizeHint()) << text;
        for (const int width : {0, 1, 40, 57, 96, 150, 233, 400, 2000})
            EXPECT_EQ(label.heightForWidth(width), plain.heightForWidth(width)) << text << " at " << width;
        // Asked again, after a change, it measures anew.
        for (QLabel* each : {static_cast<QLabel*>(&plain), static_cast<QLabel*>(&label)})
            each->setText(with.text + " en verder");
        EXPECT_EQ(label.sizeHint(), plain.sizeHint()) << text;
        EXPECT_EQ(label.minimumSizeHint(), plain.minimumSizeHint()) << text;
        EXPECT_EQ(label.heightForWidth(80), plain.heightForWidth(80)) << text;
    }
}

TEST(PlainLabel, LeavesWhatIsFramedSelectableOrNoPlainTextToQLabel)
{
    for (const auto& set : {+[](QLabel& label) { label.setFrameShape(QFrame::Box); },
                            +[](QLabel& label) { label.setTextInteractionFlags(Qt::TextSelectableByMouse); },
                            +[](QLabel& label) { label.setTextFormat(Qt::RichText); }}) {
        QLabel plain("<b>" + message + "</b>");
        plain.setTextFormat(Qt::PlainText);
        plain.setWordWrap(true);
        PlainLabel label("<b>" + message + "</b>");
        label.setWordWrap(true);
        set(plain);
        set(label);
        EXPECT_EQ(label.sizeHint(), plain.sizeHint());
        EXPECT_EQ(label.minimumSizeHint(), plain.minimumSizeHint());
        EXPECT_EQ(label.heightForWidth(120), plain.heightForWidth(120));
    }
}

/// What it paints is QLabel's, pixel for pixel, however it is set: it paints its text itself only where it can.
TEST(PlainLabel, PaintsTheSamePixelsAsAQLabel)
{
    // The label paints with the program's style, QLabel with Fusion's own text painting, which that style keeps.
    FlatStyle style;
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    // The program's font, whose lines are not a whole number of pixels high.
    const QFont font("Liberation Sans", 10);
    QFont bold = font;
    bold.setBold(true);
    QFont large = font;
    large.setPixelSize(31);
    QFont underlined = font;
    underlined.setUnderline(true);
    QLineEdit buddy;
    struct Case {
        QString text;
        std::function<void(QLabel&)> set = [](QLabel&) {};
    };
    const Case cases[] = {
        {"Weegbrug 1"},
        {"Firma", [](QLabel& label) { label.setFixedHeight(22); }},
        {"Versie", [](QLabel& label) { label.setFixedHeight(21); }},
        {"  Datum : 31/12/2026     Dossier : DEMO.DOS"},
        {"Netto   ", [](QLabel& label) { label.setAlignment(Qt::AlignRight | Qt::AlignVCenter); }},
        {"Pesée à l'entrée — œuvre, ½ façon", [&](QLabel& label) { label.setFont(bold); }},
        {"Tarra 12.340 kg",
         [&](QLabel& label) {
             label.setFont(large);
             label.setAlignment(Qt::AlignCenter);
             label.setMinimumSize(321, 77);
         }},
        {"DEMO",
         [](QLabel& label) {
             label.setContentsMargins(3, 1, 6, 2);
             label.setAlignment(Qt::AlignRight | Qt::AlignBottom);
             label.setMinimumSize(90, 40);
         }},
        {"Aantal tickets bij een weging",
         [](QLabel& label) {
             label.setIndent(8);
             label.setMargin(3);
             label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
         }},
        // Narrower than its text, it is cut at its edge.
        {"Omschrijving van het product", [](QLabel& label) { label.setFixedWidth(61); }},
        {"Omschrijving", [](QLabel& label) { label.setEnabled(false); }},
        {"Overbelast", [](QLabel& label) { setTextColour(&label, colourOf(Tone::Bad)); }},
        {"a & b, <b>niet vet</b>"},
        {"Leverancier", [&](QLabel& label) { label.setFont(underlined); }},
        {"&Naam",
         [&](QLabel& label) {
             label.setTextFormat(Qt::AutoText);
             label.setBuddy(&buddy);
         }},
        {"<b>Vet</b> en <i>schuin</i>", [](QLabel& label) { label.setTextFormat(Qt::RichText); }},
        {message, [](QLabel& label) { label.setWordWrap(true); }},
        {message,
         [&](QLabel& label) {
             label.setWordWrap(true);
             label.setFont(bold);
             label.setIndent(6);
             label.setContentsMargins(2, 1, 4, 5);
             label.setAlignment(Qt::AlignRight | Qt::AlignBottom);
         }},
        // Lower than its lines, its last lines are cut.
        {message,
         [](QLabel& label) {
             label.setWordWrap(true);
             label.setFixedSize(150, 37);
             label.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
         }},
        {"مرحبا بالعالم الكبير"},
        {"Weegbrug مرحبا 2", [](QLabel& label) { label.setAlignment(Qt::AlignRight | Qt::AlignVCenter); }},
        {"Kolom\ttwee\nen een regel", [](QLabel& label) { label.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter); }},
        {"Kan de focus krijgen", [](QLabel& label) { label.setFocusPolicy(Qt::StrongFocus); }},
    };
    for (const Case& with : cases) {
        QLabel plain;
        plain.setTextFormat(Qt::PlainText);
        PlainLabel label;
        std::array<QImage, 2> painted;
        for (QLabel* each : {static_cast<QLabel*>(&plain), static_cast<QLabel*>(&label)}) {
            each->setStyle(each == &label ? &style : fusion.get());
            each->setFont(font);
            each->setText(with.text);
            with.set(*each);
            each->resize(each->sizeHint().expandedTo(each->minimumSize()).boundedTo(each->maximumSize()));
            QImage& image = painted[each == &label];
            image = QImage(each->size(), QImage::Format_RGB32);
            image.fill(colours::window);
            each->render(&image, {}, {}, QWidget::DrawChildren);
        }
        EXPECT_EQ(painted[1], painted[0]) << with.text.toStdString();
    }
}

} // namespace
} // namespace quendral
