/*
 * Checks the menu from its text files to the forms that it opens. The shipped menu is walked entry
 * by entry and also compared with the copy that a worker reads ahead, both times by recursion over
 * the nested entries. Small files written by the tests show how files are merged and how faults
 * are reported, and runAction shows what an entry's action does.
 */
#include "app/register_app.h"
#include "app/window/menu_definition.h"
#include "lib/translation/shipped_texts.h"
#include "platform/base/error.h"
#include "support/app/app_test.h"
#include "ui/form/commands.h"
#include "ui/style/style.h"

namespace quendral {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Calls itself for the entries below. The traces pile up along the way, so a failure shows the
// path of captions that leads to the entry.
void checkShipped(const MenuEntry& entry)
{
    SCOPED_TRACE(qPrintable(entry.caption));
    EXPECT_FALSE(shippedTranslation(u'F', entry.caption).isEmpty()) << "It has no French";
    EXPECT_TRUE(entry.action.isEmpty() || isKnownAction(entry.action)) << qPrintable(entry.action) << " is unknown";
    EXPECT_TRUE(entry.icon.isEmpty() || !themeIcon(entry.icon).isNull()) << qPrintable(entry.icon) << " is no icon";
    EXPECT_TRUE(entry.key.isEmpty() || QKeySequence(entry.key)[0].key() != Qt::Key_unknown);
    // Whether the condition is true does not matter here, just that it can be evaluated.
    EXPECT_NO_THROW(entry.condition.holds());

    QSet<QString> captions;
    for (const MenuEntry& below : entry.entries) {
        // The condition is part of the key, so two entries may share a caption as long as their
        // conditions differ. Two that are alike fall together in the set, which then holds fewer
        // than there are entries.
        captions << below.caption + below.condition.text();
        checkShipped(below);
    }
    EXPECT_EQ(captions.size(), std::ssize(entry.entries)) << "A caption stands in it twice";
}

struct MenuTest : AppTest {};

TEST_F(MenuTest, EachShippedEntryIsRegisteredAndHasItsFrench)
{
    const MenuDefinition menu = MenuDefinition::shipped();
    for (const MenuEntry& group : menu.groups())
        checkShipped(group);
}

// Writes a menu as text so that two can be compared in one go: a line for each entry, directly
// followed by the lines of the entries below it.
QString outline(const std::vector<MenuEntry>& entries)
{
    QString text;
    for (const MenuEntry& entry : entries) {
        text += QString("%1|%2|%3|%4|%5|%6|%7\n")
                    .arg(entry.order)
                    .arg(entry.caption, entry.action, entry.icon, entry.key)
                    .arg(entry.onToolBar)
                    .arg(entry.condition.text());
        text += outline(entry.entries);
    }
    return text;
}

// Goes depth first and skips an icon that is already listed, so each stands at the place where it
// first occurs.
void addToolBarIcons(const std::vector<MenuEntry>& entries, QStringList& icons)
{
    for (const MenuEntry& entry : entries) {
        if (entry.onToolBar && !entry.icon.isEmpty() && !icons.contains(entry.icon))
            icons << entry.icon;
        addToolBarIcons(entry.entries, icons);
    }
}

TEST_F(MenuTest, TheMenuReadAheadIsTheShippedOneWhicheverThreadReadsItAndIsTakenOnce)
{
    // Read before anything is read ahead, so this is the plain result to compare with.
    const MenuDefinition menu = MenuDefinition::shipped();
    const QString shipped = outline(menu.groups());
    QStringList toolBar;
    addToolBarIcons(menu.groups(), toolBar);
    ASSERT_FALSE(toolBar.isEmpty());
    // Taken at once, before its worker has ended or even begun, and then once the worker has read it.
    for (const bool workerDone : {false, true}) {
        SCOPED_TRACE(workerDone ? "after the worker" : "at once");
        MenuDefinition::readShippedAhead();
        const std::function<QStringList()> iconsAhead = MenuDefinition::toolBarIconsAhead();
        // Asking for the icons waits for the worker, which makes this the round in which the menu
        // is ready before it is taken.
        if (workerDone)
            iconsAhead();
        EXPECT_EQ(outline(MenuDefinition::shipped().groups()), shipped);
        EXPECT_EQ(iconsAhead(), toolBar);
        // The call before has taken the menu that was read ahead, so this one has to do without it
        // and still give the same.
        EXPECT_EQ(outline(MenuDefinition::shipped().groups()), shipped);
    }
    EXPECT_GT(shipped.count(u'\n'), 50);
}

TEST_F(MenuTest, FilesAreMergedByOrderAndShareASubmenu)
{
    MenuDefinition menu;
    menu.add(dossier.writeFile("a.menu", "[weighing]\n30 | Drie | c\n[weighing | 20 | Twee]\n2 | Later | d\n"));
    // Twee already has order 20 from the first file and the 99 here does not move it: 10, 20, 30
    // gives Een, Twee, Drie. This file also has a remark and Windows line ends.
    menu.add(dossier.writeFile("b.menu", "# Remark\r\n[weighing|99|Twee]\r\n1|Eerder|e\r\n[weighing]\r\n10|Een|a\r\n"));

    const auto& entries = menu.groups()[0].entries;
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].caption + entries[1].caption + entries[2].caption, "EenTweeDrie");
    EXPECT_EQ(entries[1].entries.at(0).caption + entries[1].entries.at(1).caption, "EerderLater");
}

TEST_F(MenuTest, AFaultNamesItsLineAndAddsNothing)
{
    MenuDefinition menu;
    for (const QByteArray line :
         {"[elders]", "[lists | 1]", "x | A | a", "1 | A", "1 | | a", "1 | A | a | bold", "1 | A | a | if (", "["}) {
        const QString file = dossier.writeFile("a.menu", "[weighing]\n1 | Goed | a\n" + line);
        EXPECT_THAT([&] { menu.add(file); }, ThrowsMessage<FileError>(HasSubstr("a.menu:3"))) << line.data();
    }
    EXPECT_TRUE(menu.groups()[0].entries.empty());
}

TEST_F(MenuTest, AnActionOpensAFormOnceOrWithItsArguments)
{
    appl.permissions = false;
    runAction("Tarra");
    runAction("tarra");
    EXPECT_EQ(openForms().size(), 1);

    onDialog("tmqinputbox", [](const FormDriver& box) {
        // The quoted 007 arrives as text with its zeros, the bare 7 as a number.
        EXPECT_EQ(box.form().parameters(), (FormArguments{"Vraag (1)", "007", 7}));
        box.close();
    });
    runAction("tmqinputbox('Vraag (1)', '007', 7)");
    EXPECT_THROW(runAction("DO FORM tarra"), Error);
}

TEST_F(FormTest, GalleryOfTheProgram)
{
    appl.advancedaccess = true;
    // Copied before registerApp runs, so the list holds none of the forms that it adds.
    const auto others = registeredForms();
    registerApp();
    showGallery(others);
}

} // namespace
} // namespace quendral
