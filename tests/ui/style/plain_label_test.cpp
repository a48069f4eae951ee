#include "ui/style/plain_label.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <functional>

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
        // A notice of the start, and texts whose lines end in blanks or hold a tab, which take room as they wrap.
        {"Off-Line, Communicatie verbroken ..",
         [&](QLabel& label) {
             label.setWordWrap(true);
             label.setFont(bold);
         }},
        {"Geen badge geweigerd   ", [](QLabel& label) { label.setWordWrap(true); }},
        {"Weegbrug 1  \nWeegbrug 2", [](QLabel& label) { label.setWordWrap(true); }},
        {"Weegbrug\t1 Weegbrug\t2", [](QLabel& label) { label.setWordWrap(true); }},
        {"Weegbrug 1\nWeegbrug 2 staat buiten gebruik", [](QLabel& label) { label.setWordWrap(true); }},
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
        // Where the text just fits on its lines or just does not, and from the widest room down, as a label of the
        // same text that another window shows is asked.
        const int natural = plain.fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), 0, with.text).width();
        for (int width = natural + 2 * plain.fontMetrics().height(); width >= natural - 4; --width) {
            PlainLabel again;
            again.setText(with.text);
            with.set(again);
            EXPECT_EQ(again.heightForWidth(width), plain.heightForWidth(width)) << text << " at " << width;
        }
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

} // namespace
} // namespace quendral
