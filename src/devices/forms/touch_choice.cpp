/*
 * Lets the user pick one code from pages of large keys, in a form for the main window and one for
 * a tablet. Both collect choices in m_paging, which decides what a press means; press() then
 * either accepts the result or calls fill() to put the page now shown into the grid. Choices and
 * makescreen() come before opening, layout() creates the grid, and initvar() fills it for the
 * first time. The first form draws its command keys as a last row of the grid, the tablet form as
 * separate buttons under it.
 */
#include "devices/forms/touch_choice.h"

#include "devices/form_names.h"
#include "lib/appl/appl.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "ui/form/form_manager.h"
#include "ui/forms.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>

namespace quendral {
namespace {

constexpr QSize tabletPage(1000, 680);
constexpr int tabletSpacing = 2;
constexpr int pageSpacing = 15;
constexpr int choicePoints = 10;
constexpr int leavePoints = 12;
constexpr int turnPoints = 14;

/// "Vorig scherm" in the language of the program.
QString previousScreen()
{
    if (appl.taal == "F")
        return "Ecran précédent";
    if (appl.taal == "E")
        return "Previous screen";
    return "Vorig scherm";
}

} // namespace

QSize roomForTouchPages()
{
    // The first visible top-level window that passes the test, or null.
    const auto shown = [](auto test) -> const QWidget* {
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && test(*window))
                return window;
        }
        return nullptr;
    };
    const QWidget* kiosk = shown([](const QWidget& window) { return window.isFullScreen(); });
    // A full-screen window rules out the desk even when the desk is visible. A main window that is
    // itself full screen counts as such too, and is then found by the next test.
    if (const QWidget* desk = FormManager::instance().host(); desk && desk->isVisible() && !kiosk)
        return desk->size();
    if (const QWidget* main = shown([](const QWidget& window) { return qobject_cast<const QMainWindow*>(&window); }))
        return main->size();
    return kiosk ? kiosk->size() : QApplication::primaryScreen()->availableSize();
}

bool TouchChoiceForm::initvar()
{
    onKey(Qt::Key_F9, [this] { press(TouchCommand::leave); });
    if (!m_title.isEmpty())
        setTitle(m_title);
    // Needs the grid that layout() makes.
    fill();
    return true;
}

void TouchChoiceForm::press(const QString& tag)
{
    // An empty string is a result as well: leaving gives one and so closes the form. Only the
    // absence of a value keeps it open and builds the page again.
    if (const auto chosen = m_paging.press(tag)) {
        accept(*chosen);
    } else {
        fill();
    }
}

tmqtouchscreen::tmqtouchscreen(int width, int height)
    : TouchChoiceForm("Touchscreen", {.windowing = {.modal = true, .closable = false, .controlbox = false}}),
      buttonwidth(width),
      buttonheight(height)
{
    rename(forms::tmqtouchscreen);
}

void tmqtouchscreen::addbutton(const QString& caption, const QString& code)
{
    m_paging.add({caption, code});
}

bool tmqtouchscreen::makescreen(const QString& message, bool hideLabel)
{
    m_title = message.trimmed();
    // The flag is set and tested in one step, so later calls leave the grid, the page size and the
    // heading as they are. The button sizes must be final by now, since layout() uses them again
    // for the keys.
    if (!std::exchange(screeninit, true)) {
        m_layout = touchPageLayout(roomForTouchPages(), {buttonwidth, buttonheight}, !m_title.isEmpty());
        m_paging.arrange(m_layout.columns, m_layout.rows);
        if (!hideLabel)
            m_heading = m_title;
    }
    // Before opening there is no grid to fill; initvar() then sets the title and the keys.
    if (isOpen()) {
        setTitle(m_title.isEmpty() ? translated("Touchscreen") : m_title);
        fill();
    }
    return m_paging.buttoncount() > 0;
}

Layout tmqtouchscreen::layout()
{
    // A caller that skipped makescreen() still gets a grid, without a title.
    if (!screeninit)
        makescreen();
    QFont font;
    font.setPointSize(choicePoints);
    font.setBold(true);
    m_grid = new TouchGrid({buttonwidth, buttonheight}, pageSpacing, font,
                           [this](const QString& tag) { perform([&] { press(tag); }); });
    m_grid->setContentsMargins(pageSpacing, pageSpacing, 0, 0);
    // The heading is a label above the grid, so its room is taken off the page's height.
    m_grid->setFixedSize(m_layout.page - QSize(0, m_layout.offset));
    return Column{Layout(label(m_heading).large(18).named("lbText")).onlyIf(!m_heading.isEmpty()),
                  custom(m_grid).named("buttons")};
}

/// The choices of the page shown, with the command row under them.
void tmqtouchscreen::fill()
{
    const int columns = m_paging.buttoncolumns();
    QList<TouchKey> keys = m_paging.shown();
    // Pads a short page with keys without a tag, which become gaps, so that the command row stays
    // at the bottom. With 4 columns, 3 rows and 5 choices, 7 gaps follow and the commands start at
    // place 12.
    keys.resize(m_paging.buttonrows() * columns);
    QList<TouchKey> commands(columns);
    commands[0] = {
        .caption = previousScreen(), .tag = TouchCommand::leave, .name = "buttonexit", .points = leavePoints};
    // Leaving takes the first column and turning the last two: with 5 columns the places 0, 3 and
    // 4. Fewer than three columns would make them overlap.
    commands[columns - 2] = {
        .caption = "<", .tag = TouchCommand::previousPage, .name = "buttonvorige", .points = turnPoints};
    commands[columns - 1] = {
        .caption = ">", .tag = TouchCommand::nextPage, .name = "buttonvolgende", .points = turnPoints};
    m_grid->setKeys(keys + commands, columns);
    // Must follow setKeys(), which forgets the former keys and makes new ones.
    m_grid->setKeyEnabled(TouchCommand::previousPage, m_paging.hasPrevious());
    m_grid->setKeyEnabled(TouchCommand::nextPage, m_paging.hasNext());
}

tmqtouchscreenipad::tmqtouchscreenipad(int buttonwidth, int buttonheight)
    : TouchChoiceForm(
          "Touchscreen",
          {.windowing = {.modal = true, .closable = false, .controlbox = false, .halfheightcaption = true}}),
      m_buttonSize(buttonwidth, buttonheight)
{
    rename(forms::tmqtouchscreenipad);
    // One row is given up for the commands. Keys of 120 by 80 give 1000 / 122 = 8 columns and 680
    // / 82 - 1 = 7 rows.
    m_paging.arrange(tabletPage.width() / (buttonwidth + tabletSpacing),
                     tabletPage.height() / (buttonheight + tabletSpacing) - 1);
}

void tmqtouchscreenipad::addbutton(const QString& caption, const QString& code, const QString& picture, bool noCaption)
{
    // Without a picture the caption stays in spite of `noCaption`, so that the choice keeps its
    // text.
    m_paging.add({noCaption && !picture.isEmpty() ? QString() : ' ' + LowerHL(caption.trimmed()), code, picture});
}

bool tmqtouchscreenipad::makescreen(const QString& message)
{
    m_title = message.trimmed();
    return m_paging.buttoncount() > 0;
}

Layout tmqtouchscreenipad::layout()
{
    QFont font;
    font.setPointSize(12);
    m_grid =
        new TouchGrid(m_buttonSize, tabletSpacing, font, [this](const QString& tag) { perform([&] { press(tag); }); });
    // Sized for a full page, so a last page with fewer choices does not move the buttons below.
    m_grid->setFixedSize(m_paging.buttoncolumns() * (m_buttonSize.width() + tabletSpacing),
                         m_paging.buttonrows() * (m_buttonSize.height() + tabletSpacing));

    const auto command = [this](const QString& caption, const QString& tag) -> tmqbutton& {
        return button(caption, [this, tag] { press(tag); }).large();
    };
    return Column{custom(m_grid).filling().named("buttons"),
                  Buttons{command("Vorig scherm", TouchCommand::leave).icon("go-previous").named("buttonexit"),
                          command("<<", TouchCommand::previousPage)
                              .enabledWhen([this] { return m_paging.hasPrevious(); })
                              .named("buttonvorige"),
                          command(">>", TouchCommand::nextPage)
                              .enabledWhen([this] { return m_paging.hasNext(); })
                              .named("buttonvolgende")}};
}

void tmqtouchscreenipad::fill()
{
    m_grid->setKeys(m_paging.shown(), m_paging.buttoncolumns());
}

} // namespace quendral
