/*
 * Holds the size hints of OneLineLabel against those of a QLabel set up in the same way, on labels
 * that are never shown. The first test varies what a one-line label may be given, the second what
 * makes QLabel reckon its size differently.
 */
#include "ui/style/one_line_label.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace quendral {
namespace {

/// Its sizes are QLabel's for the same text, however it is set, and follow what changes them.
TEST(OneLineLabel, HasTheSizesOfAPlainLabelOfTheSameText)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    QFont large = QApplication::font();
    large.setPointSize(large.pointSize() * 2);
    // The defaults let a case name just what sets it apart. An unnamed font is the application's
    // at the time the case is made.
    struct Case {
        QString text;
        QFont font = QApplication::font();
        QMargins margins = {};
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        QSize least = {0, 0};
    };
    const Case cases[] = {
        {.text = "  Datum : 31/12/2026     Dossier : DEMO.DOS"},
        {.text = ""},
        {.text = "Nederlands", .font = bold},
        {.text = "Français\tà la ligne\nWeegbrug", .font = large},
        {.text = "DEMO", .margins = {0, 0, 6, 0}, .alignment = Qt::AlignRight | Qt::AlignVCenter},
        {.text = "Exclusief", .alignment = Qt::AlignCenter, .least = {120, 30}},
        {.text = "a & b, <b>not bold</b>"},
    };
    for (const Case& with : cases) {
        // Takes a QLabel, so that both labels go through the same calls in the same order. Plain
        // text is set so that the tags in the last case count as characters.
        const auto set = [&](QLabel& label) {
            label.setTextFormat(Qt::PlainText);
            label.setText(with.text);
            label.setFont(with.font);
            label.setContentsMargins(with.margins);
            label.setAlignment(with.alignment);
            label.setMinimumSize(with.least);
        };
        QLabel plain;
        OneLineLabel label;
        set(plain);
        label.sizeHint(); // measured before it is set as the case says, which it must not keep
        set(label);
        EXPECT_EQ(label.sizeHint(), plain.sizeHint()) << with.text.toStdString();
        EXPECT_EQ(label.minimumSizeHint(), plain.minimumSizeHint()) << with.text.toStdString();
    }
}

TEST(OneLineLabel, LeavesWhatWrapsOrIsFramedToQLabel)
{
    const QString text = "Weegbrug 1 staat al een tijd buiten gebruik en wacht op een technicus";
    // The plus turns each lambda into a function pointer. Lambdas have a type each, and the list
    // needs one common type. Each setter changes the size in its own way: a margin of 3, for
    // example, adds 6 pixels to both width and height.
    for (const auto& set :
         {+[](QLabel& label) { label.setWordWrap(true); }, +[](QLabel& label) { label.setFrameShape(QFrame::Box); },
          +[](QLabel& label) { label.setIndent(8); }, +[](QLabel& label) { label.setMargin(3); }}) {
        QLabel plain(text);
        plain.setTextFormat(Qt::PlainText);
        OneLineLabel label(text);
        set(plain);
        set(label);
        EXPECT_EQ(label.sizeHint(), plain.sizeHint());
        EXPECT_EQ(label.minimumSizeHint(), plain.minimumSizeHint());
    }
}

} // namespace
} // namespace quendral
