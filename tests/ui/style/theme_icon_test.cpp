/*
 * Compares the program's icons with those that Qt makes of the same names or drawings, as images
 * and for equal pixels. The icons come from fastThemeIcon, with or without readThemeIconsAhead
 * before it, or from drawnAhead, which here runs on another thread and may take its pictures from
 * a DrawingStore. What was read or drawn earlier in the process can be used again later, so the
 * order of the tests and the sizes they pick matter.
 */
#include "ui/style/drawing_store.h"
#include "ui/style/style.h"
#include "ui/style/theme_icon.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <future>
#include <gmock/gmock.h>

namespace quendral {
namespace {

/// The icons of the program's menus, toolbars and forms.
const QStringList used{"accessories-calculator",
                       "application-exit",
                       "applications-engineering",
                       "auth-sim",
                       "camera-photo",
                       "chronometer",
                       "code-variable",
                       "color-picker",
                       "configure",
                       "dialog-cancel",
                       "dialog-information",
                       "document-close",
                       "document-edit",
                       "document-export",
                       "document-import",
                       "document-multiple",
                       "document-new",
                       "document-open",
                       "document-open-folder",
                       "document-print",
                       "document-revert",
                       "document-save",
                       "document-send",
                       "download",
                       "edit-clear",
                       "edit-clear-all",
                       "edit-copy",
                       "edit-delete",
                       "edit-find",
                       "edit-paste",
                       "edit-rename",
                       "edit-table-insert-row-above",
                       "edit-undo",
                       "folder-documents",
                       "globe",
                       "go-down",
                       "go-first",
                       "go-last",
                       "go-next",
                       "go-previous",
                       "go-up",
                       "group",
                       "help-about",
                       "im-user",
                       "input-touchscreen",
                       "list-add",
                       "list-remove",
                       "mail-mark-task",
                       "mail-message",
                       "mail-message-new",
                       "mail-queue",
                       "mail-read",
                       "mail-send",
                       "mail-unread-new",
                       "media-playback-start",
                       "network-connect",
                       "network-wired",
                       "object-locked",
                       "package",
                       "preferences-desktop-locale",
                       "preferences-system",
                       "printer",
                       "run-build",
                       "speedometer",
                       "system-software-update",
                       "system-users",
                       "taxes-finances",
                       "text-csv",
                       "text-x-script",
                       "tools-wizard",
                       "user-identity",
                       "utilities-terminal",
                       "view-calendar",
                       "view-calendar-month",
                       "view-filter",
                       "view-financial-list",
                       "view-history",
                       "view-list-details",
                       "view-refresh",
                       "window-close",
                       "x-office-document",
                       "x-office-spreadsheet"};

struct ThemeIconTest : testing::Test {
    // The fixture is built anew for each test, so the style is applied before any test asks for an
    // icon.
    ThemeIconTest() { applyStyle(); }
};

// Before the others, which draw the same icons on the spot.
TEST_F(ThemeIconTest, IconsReadAheadLookAsQtsOwn)
{
    // The last name is in no theme. Reading it ahead must do no harm, and must give the same
    // result as Qt's own lookup.
    const QStringList names{"go-first", "document-save", "globe", "im-user", "quendral-no-such-icon"};
    // Those at 22 drawn disabled on the worker as well, those at 16 on the spot.
    QList<std::pair<QString, int>> icons, disabledToo;
    for (const QString& name : names) {
        icons << std::pair(name, 16);
        disabledToo << std::pair(name, 22);
    }
    // Waiting here keeps the two readings apart, and has both finished before the first icon is
    // asked for.
    readThemeIconsAhead(icons).wait();
    readThemeIconsAhead(disabledToo, AlsoDisabled::Yes).wait();

    for (const QString& name : names) {
        const QIcon ours = fastThemeIcon(name);
        const QIcon qts = QIcon::fromTheme(name);
        // Two missing icons give equal null images below, so whether the icon exists is compared
        // separately.
        EXPECT_EQ(ours.isNull(), qts.isNull()) << name.toStdString();
        for (const int side : {22, 16})
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
                EXPECT_EQ(ours.pixmap(side, mode).toImage(), qts.pixmap(side, mode).toImage())
                    << name.toStdString() << ' ' << side << " mode " << mode;
    }
}

// Reads the same list twice, so that the second reading finds the choices of the first. The name
// that the theme lacks is in both, as finding nothing is an outcome to cover too.
TEST_F(ThemeIconTest, IconsReadAheadAsAStartBeforeChoseThemLookAsQtsOwn)
{
    const QStringList names{"go-first", "document-save", "globe", "quendral-no-such-icon"};
    QList<std::pair<QString, int>> icons;
    for (const QString& name : names)
        icons << std::pair(name, 32);
    // The first reading chooses among the theme's folders and keeps the choices, the second takes them.
    readThemeIconsAhead(icons).wait();
    // The wait above matters: without it this reading could begin before the first has made its
    // choices.
    readThemeIconsAhead(icons).wait();

    for (const QString& name : names) {
        EXPECT_EQ(fastThemeIcon(name).pixmap(32).toImage(), QIcon::fromTheme(name).pixmap(32).toImage())
            << name.toStdString();
    }
}

TEST_F(ThemeIconTest, IconsDrawnDisabledAheadAreDrawnAnewWhereThePaletteChangedSince)
{
    // A size that no other test draws, as each icon keeps what it drew.
    readThemeIconsAhead({{"go-first", 40}, {"document-save", 40}}, AlsoDisabled::Yes).wait();
    // Kept to be put back at the end, as the palette belongs to the application and the other
    // tests draw with it too.
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    // Comes after the reading and before the first pixmap is asked for. The pictures drawn ahead
    // were made for the old palette and must not be handed out now.
    QApplication::setPalette(dark);

    for (const QString name : {"go-first", "document-save"}) {
        // Drawn by Qt under the dark palette, so a picture kept from before the change would
        // differ from it.
        const QImage expected = QIcon::fromTheme(name).pixmap(40, QIcon::Disabled).toImage();
        // Without this, two null images would count as equal and the test would pass with nothing
        // drawn.
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(fastThemeIcon(name).pixmap(40, QIcon::Disabled).toImage(), expected) << name.toStdString();
    }
    QApplication::setPalette(before);
}

TEST_F(ThemeIconTest, EachIconLooksAsQtsOwnInEachSizeAndMode)
{
    // Counts the comparisons in which Qt drew something, as null images compare equal as well.
    int compared = 0;
    for (const QString& name : used) {
        const QIcon ours = fastThemeIcon(name);
        const QIcon qts = QIcon::fromTheme(name);
        // Stops the test at the first name that one side has and the other lacks, since the sizes
        // and pictures after it would mean little.
        ASSERT_EQ(ours.isNull(), qts.isNull()) << name.toStdString();
        for (const int side : {8, 16, 20, 22, 24, 32, 48, 64}) {
            const QSize size(side, side);
            EXPECT_EQ(ours.actualSize(size), qts.actualSize(size)) << name.toStdString() << ' ' << side;
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                const QImage expected = qts.pixmap(size, mode).toImage();
                EXPECT_EQ(ours.pixmap(size, mode).toImage(), expected)
                    << name.toStdString() << ' ' << side << " mode " << mode;
                // A name gives 8 sizes times 4 modes, so 32 comparisons when its icon exists.
                compared += expected.isNull() ? 0 : 1;
            }
        }
        // A screen that doubles each pixel, and a size that is not square.
        EXPECT_EQ(ours.pixmap(QSize(22, 22), 2.0).toImage(), qts.pixmap(QSize(22, 22), 2.0).toImage())
            << name.toStdString();
        // The place is wider than it is high, so the two sides must also agree on how a square
        // icon fits in it.
        EXPECT_EQ(ours.pixmap(QSize(32, 22)).toImage(), qts.pixmap(QSize(32, 22)).toImage()) << name.toStdString();
    }
    // The 82 names give at most 82 * 32 = 2624. Each icon missing from the theme takes away 32, so
    // 19 missing ones still pass with 2016 and 20 fail with 1984. A machine without the theme
    // therefore fails here instead of passing on empty pictures.
    EXPECT_GT(compared, 2000);
}

// A missing icon is null and gives null pixmaps, but still tells the name it was asked by.
TEST_F(ThemeIconTest, ANameThatTheThemeLacksGivesNoIcon)
{
    // One word: Qt looks a name with dashes up again without its last part, and "quendral" is the program's own icon.
    const QIcon missing = fastThemeIcon("quendralnosuchicon");
    EXPECT_TRUE(missing.isNull());
    EXPECT_TRUE(missing.pixmap(22).isNull());
    EXPECT_EQ(missing.name(), "quendralnosuchicon");
    // A button without an icon.
    EXPECT_EQ(fastThemeIcon("").isNull(), QIcon::fromTheme("").isNull());
    // Asking an icon of the empty name for a picture must give a null pixmap.
    EXPECT_TRUE(fastThemeIcon("").pixmap(22).isNull());
}

TEST_F(ThemeIconTest, AnIconDrawnAheadOnAWorkerLooksAsTheIconInEachSizeAndMode)
{
    const QIcon icon = QIcon::fromTheme("globe");
    ASSERT_FALSE(icon.isNull());
    // The launch policy forces another thread; the default could run the lambda on this one. The
    // lambda may hold icon by reference because get waits for its end within this statement.
    const QIcon ahead = std::async(std::launch::async, [&icon] { return drawnAhead(icon, {16, 32, 64}); }).get();

    // Lists exactly the sizes asked for, in the order given.
    EXPECT_EQ(ahead.availableSizes(), QList<QSize>({QSize(16, 16), QSize(32, 32), QSize(64, 64)}));
    EXPECT_FALSE(ahead.isNull());
    // Sizes 22 and 128 were not drawn ahead. One lies between the drawn sizes and the other above
    // the largest, and both must still look as Qt draws them.
    for (const int side : {16, 22, 32, 64, 128}) {
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            EXPECT_EQ(ahead.pixmap(side, mode).toImage(), icon.pixmap(side, mode).toImage())
                << side << " mode " << mode;
        }
    }
    // At a ratio of 2 this is a picture of 44 pixels a side, again a size that was not drawn
    // ahead.
    EXPECT_EQ(ahead.pixmap(QSize(22, 22), 2.0).toImage(), icon.pixmap(QSize(22, 22), 2.0).toImage());
    EXPECT_EQ(ahead.actualSize(QSize(40, 30)), icon.actualSize(QSize(40, 30)));
}

TEST_F(ThemeIconTest, ADrawingsIconDrawnAheadLooksAsItsIconWhetherDrawnOrTakenFromTheStore)
{
    // Holds both the drawing and the store's files, and is removed with them when the test ends.
    const QTemporaryDir folder;
    const QString drawing = folder.filePath("document-save.svg");
    // Needs the Breeze icons installed at this path. The test stops if the copy fails, as every
    // later step reads the drawing.
    ASSERT_TRUE(QFile::copy("/usr/share/icons/breeze/actions/32/document-save.svg", drawing));
    const QIcon icon(drawing);
    const QList<int> sides{16, 32, 64};

    // A start with no store draws the pictures and keeps them; the next takes them from the file.
    for (const bool stored : {false, true}) {
        // Made anew in each round over the same folder. The first store is gone before the second
        // is built, so what the second finds must have come from the file.
        DrawingStore store(folder.path(), folder.path());
        // Shows which way the round goes: nothing is found in the first, and the picture at 32 is
        // found in the second. Without it both rounds could draw anew and still pass.
        ASSERT_EQ(store.find(drawing, QSize(32, 32)).has_value(), stored);
        const QIcon ahead =
            std::async(std::launch::async, [&] { return drawnAhead(drawing, sides, store, {18}); }).get();
        // The 18 given apart from sides is not listed among the sizes, though its picture is
        // compared below like the others.
        EXPECT_EQ(ahead.availableSizes(), QList<QSize>({QSize(16, 16), QSize(32, 32), QSize(64, 64)}));
        EXPECT_FALSE(ahead.isNull());
        // 18 was asked for apart from sides, and 22 was not asked for at all.
        for (const int side : {16, 18, 22, 32, 64}) {
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
                EXPECT_EQ(ahead.pixmap(side, mode).toImage(), icon.pixmap(side, mode).toImage())
                    << stored << ' ' << side << " mode " << mode;
            // As a title bar paints it, into a place of that size or another.
            for (const QSize place : {QSize(side, side), QSize(side + 6, side)}) {
                // For a side of 16 the places are 16 by 16 and 22 by 16. In the second the icon
                // has room left over, so its size and its position both count.
                EXPECT_EQ(ahead.actualSize(place), icon.actualSize(place)) << stored << ' ' << side;
                // Paints on white, so that the blending of half transparent edges is compared as
                // it would appear on a screen.
                const auto paintedBy = [&place](const QIcon& painting) {
                    QImage painted(place, QImage::Format_ARGB32_Premultiplied);
                    painted.fill(Qt::white);
                    QPainter painter(&painted);
                    painting.paint(&painter, painted.rect());
                    return painted;
                };
                EXPECT_EQ(paintedBy(ahead), paintedBy(icon)) << stored << ' ' << place.width() << 'x' << side;
            }
        }
    }
}

} // namespace
} // namespace quendral
