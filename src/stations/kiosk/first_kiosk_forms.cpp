// The first driver kiosk: a keypad on which the driver types his badge number, and the pages on which he then says
// what he brings or fetches before the weighing starts.

#include "devices/forms/touch_choice.h"
#include "devices/forms/touch_grid.h"
#include "devices/forms/touch_paging.h"
#include "lib/interaction/forms.h"
#include "lib/interaction/messages.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "schema/badges.h"
#include "stations/form_names.h"
#include "stations/kiosk/first_kiosk.h"
#include "stations/kiosk/kiosk_form.h"
#include "stations/kiosk/kiosk_session.h"
#include "ui/form/form_registry.h"
#include "ui/forms.h"
#include "weighing/form_names.h"

namespace quendral {
namespace {

using namespace std::chrono_literals;

// Limits what can be typed and is also the width at which the number is looked up.
constexpr int badgeLength = 6;
constexpr auto displayTime = 5s;
constexpr auto checkInterval = 100ms;
constexpr QSize padKey(120, 90);
constexpr QSize choiceKey(190, 90);
constexpr int keySpacing = 12;
constexpr int mostChoiceColumns = 6;
constexpr int choiceRows = 4;

/// As many columns of choices as the room where the page opens holds, up to six.
int choiceColumns()
{
    // Nine tenths of the width, divided by a key and its spacing (190 + 12 = 202): 1280 gives 1152
    // / 202 = 5 columns, 1920 gives 8 and is cut to 6, 600 gives 2 and is raised to 3.
    const int room = roomForTouchPages().width() * 9 / 10;
    return std::clamp(room / (choiceKey.width() + keySpacing), 3, mostChoiceColumns);
}

QFont touchFont(int points)
{
    QFont font;
    font.setPointSize(points);
    font.setBold(true);
    return font;
}

/// "Ingave badgecode": the driver types the number of his badge card, and the kiosk opens for it.
class inputbadge final : public tmqform {
public:
    inputbadge() : tmqform("Ingave badgecode") {}

private:
    // Holds the number being typed, but also the message after a wrong one, since the display
    // shows this one field.
    QString BadgeCode;
    // Serves as a flag too: while it runs, the display holds something other than a number being
    // typed, and AddKey wipes it first.
    Timer m_timeout{[this] { perform([this] { clearDisplay(); }); }};

    Layout layout() override
    {
        auto* keys = new TouchGrid(padKey, 10, touchFont(20),
                                   [this](const QString& key) { perform([&] { key == "OK" ? ok() : AddKey(key); }); });
        QList<TouchKey> pad;
        // The order is that of the rows, three keys wide with 7 8 9 on top. With the four keys
        // added below there are thirteen, so OK stands alone in the fifth row.
        for (const QString key : {"7", "8", "9", "4", "5", "6", "1", "2", "3"})
            pad.append({key, key, {}, "cmd" + key});
        pad.append({"<", "<", {}, "cmdBack"});
        pad.append({"0", "0", {}, "cmd0"});
        pad.append({"CLEAR", "CLEAR", {}, "cmdClear", 14});
        pad.append({"OK", "OK", {}, "cmdOk"});
        keys->setKeys(pad, 3);
        return Column{Across{label("BADGE").large(22),
                             shown("", [this] { return Value(BadgeCode); }).large().named("txtBadgeCode")},
                      custom(keys).named("keys")};
    }

    bool initvar() override
    {
        m_timeout.start(displayTime);
        return true;
    }

    void clearDisplay()
    {
        BadgeCode.clear();
        m_timeout.stop();
    }

    /// A key of the pad: the first after a message or a driver's turn starts a new number.
    void AddKey(const QString& key)
    {
        // Without this the digits after a message would be lost: "ONGELDIG" has 8 characters,
        // which is past the limit of 6 tested below.
        if (m_timeout.isActive())
            clearDisplay();
        // Erasing an empty number does nothing, and a seventh digit is ignored.
        if (key == "<")
            BadgeCode.chop(1);
        else if (key == "CLEAR")
            BadgeCode.clear();
        else if (BadgeCode.size() < badgeLength)
            BadgeCode += key;
    }

    void ok()
    {
        // The padded form is the one looked up and also the one passed on, so the next form finds
        // the same card with it.
        const QString number = NullLead(BadgeCode, badgeLength);
        if (exists(Badges::badgenr, number)) {
            // The number is cleared once the form returns, so that the next driver does not find
            // it in the display.
            runForm(forms::qernatouchscreen, {number});
            BadgeCode.clear();
        } else {
            BadgeCode = "ONGELDIG";
        }
        // Runs in both cases. After a wrong number it takes the message away in five seconds,
        // unless a key does so earlier.
        m_timeout.start(displayTime);
    }
};

/// "Ingave gegevens weging": the kind, the product and the site of a driver's weighing, and its start.
class qernatouchscreen final : public tmqform {
public:
    qernatouchscreen() : tmqform("Ingave gegevens weging", {.windowing = {.modal = true, .closable = false}}) {}

private:
    // The weighing runs in this session and not in the form, which starts it and then asks for its
    // outcome.
    KioskSession& session = kioskSession();
    FirstKioskChoices sel;
    QString m_taal;
    QString TouchScreenMess;
    // False after an unfinished weighing was taken up: its kind, product and sites are then fixed
    // for this visit.
    bool m_restartable = true;
    // Set when the last choice has been made or taken over; the Ok button is hidden until then.
    bool m_okShown = false;
    // True from an accepted start until check() sees an outcome. It disables Ok, so that one cycle
    // is not started twice, and lets the waiting message through.
    bool m_started = false;
    /// What page 3 shows: "H" origins, "B" destinations.
    QString typeLoc;
    // The paging of the list in front. The product and site pages share it, so Actie resets it
    // when it moves from one list to the next.
    TouchPaging m_choices;
    // Numbered from 1 as in gotopage: kind, products, sites, summary. Place 0 is not used.
    std::array<PageRef, 5> pages;
    TouchGrid* m_products = nullptr;
    TouchGrid* m_sites = nullptr;
    // Worked out once, so that the room reserved in choicePage and the pages cut in showChoices
    // agree.
    int m_columns = choiceColumns();

    Layout layout() override;
    bool initvar() override;
    Layout choicePage(const QString& caption, TouchGrid*& grid);

    bool listing() const { return pages[2].isInFront() || pages[3].isInFront(); }
    /// While the cycle started here waits for another lane to free the bridge: what the driver reads meanwhile.
    QString bridgeWait() const { return m_started ? session.waitMessage() : QString(); }
    void gotopage(int page);
    void showChoices(const QList<KioskButton>& buttons, TouchGrid* grid);
    void turn(int step);
    void WerfHerkomst();
    void WerfBestem();
    bool showsOrigins() const { return typeLoc == "H"; }
    void Actie(const QString& action);
    void restart();
    void start();
    void check();
};

// The grid is passed as a reference to the pointer, so the call also fills m_products or m_sites,
// which showChoices needs later.
Layout qernatouchscreen::choicePage(const QString& caption, TouchGrid*& grid)
{
    grid = new TouchGrid(choiceKey, keySpacing, touchFont(12),
                         [this](const QString& code) { perform([&] { Actie(code); }); });
    // Else the window grows past the screen's edge when the first choices come.
    grid->reserve(m_columns, choiceRows);
    return Page{caption, custom(grid).named(caption == "Produkten" ? "produkten" : "werven")};
}

Layout qernatouchscreen::layout()
{
    // The caption is what the driver reads and what names the button ("btAanvoer"); the tag,
    // "AANVOER", is what reaches Actie.
    const auto kind = [this](const QString& caption, const QString& tag) -> tmqbutton& {
        return button(caption, [this, tag] { Actie(tag); }).large().named("bt" + caption);
    };
    const auto value = [this](const QString& caption, const QString& name, std::function<QString()> text) {
        return Across{label(caption).large(16), label(std::move(text)).large(16).width(40).named(name)};
    };
    Pages frame{
        Page{"Soort", label([this] { return sel.BadgeNaam; }).large(20).named("txtBadgeNaam"),
             Buttons{kind("Aanvoer", FirstKioskKind::Incoming), kind("Afvoer", FirstKioskKind::Outgoing),
                     kind("Intern", FirstKioskKind::Internal)},
             label([this] { return TouchScreenMess; }).large(16).tone(Tone::Bad).wrap().named("txtMessage")}
            .as(pages[1]),
        choicePage("Produkten", m_products).as(pages[2]), choicePage("Werven", m_sites).as(pages[3]),
        Page{"Overzicht", Matrix(QStringList{"", ""},
                                 value("Badge", "txtBadge", [this] { return sel.Badge + "  " + sel.BadgeNaam; }),
                                 value("Produkt", "txtProdukt", [this] { return sel.ProduktNaam; }),
                                 value("Herkomst", "txtHerkomst", [this] { return sel.hkwerf; }),
                                 value("Bestemming", "txtBestemming", [this] { return sel.bswerf; }),
                                 value("", "txtType", [this] { return sel.type; }))}
            .as(pages[4])};
    // The tabs are left out so that the driver moves through the pages by his choices alone. The
    // paging buttons depend on listing() because m_choices keeps its last list after the page has
    // changed.
    return Column{frame.withoutTabs().named("opties"),
                  label([this] { return bridgeWait(); })
                      .large(16)
                      .wrap()
                      .visibleWhen([this] { return !bridgeWait().isEmpty(); })
                      .named("txtWacht"),
                  Buttons{button("<< KEUZES", [this] { turn(-1); })
                              .large()
                              .visibleWhen([this] { return listing() && m_choices.hasPrevious(); })
                              .named("Terug"),
                          button("KEUZES >>", [this] { turn(1); })
                              .large()
                              .visibleWhen([this] { return listing() && m_choices.hasNext(); })
                              .named("Meer"),
                          button("HERSTARTEN", [this] { restart(); })
                              .large()
                              .enabledWhen([this] { return m_restartable; })
                              .named("Herstart"),
                          button("ANNULEREN", [this] { accept(); }).large().named("Annuleren"),
                          button("Ok", [this] { start(); })
                              .large()
                              .primary()
                              .visibleWhen([this] { return m_okShown; })
                              .enabledWhen([this] { return !m_started; })
                              .named("Ok")}};
}

bool qernatouchscreen::initvar()
{
    // The number that inputbadge passed to runForm. Without a card no timer is set and no page is
    // opened.
    const auto card = find(Badges::badgenr, parameter(1).text());
    if (!card) {
        Dsp_Message(translated("Badge niet gevonden"));
        return false;
    }
    sel = firstKioskVisit(*card);
    m_taal = card->bd_taal;
    // Set up before there is a cycle to follow; check() returns at once until start() has
    // succeeded.
    every(checkInterval, [this] { check(); });
    // An unfinished weighing already has its choices, so the driver goes straight to the summary
    // and has just Ok or ANNULEREN left.
    if (resumeFirstKiosk(sel)) {
        m_restartable = false;
        m_okShown = true;
        gotopage(4);
    } else {
        gotopage(1);
    }
    return true;
}

void qernatouchscreen::gotopage(int page)
{
    pages[page].show();
}

void qernatouchscreen::showChoices(const QList<KioskButton>& buttons, TouchGrid* grid)
{
    // The paging is rebuilt from a freshly read list, so the page is remembered here and walked to
    // again below. With 60 products on 6 columns the pages hold 24, 24 and 12. When the list has
    // become shorter, hasNext() ends the walk on its last page.
    const int page = m_choices.buttoncurrentpage();
    m_choices = {};
    for (const KioskButton& each : buttons)
        m_choices.add({each.caption, each.code});
    m_choices.arrange(m_columns, choiceRows);
    while (m_choices.buttoncurrentpage() < page && m_choices.hasNext())
        m_choices.press(TouchCommand::nextPage);
    QList<TouchKey> keys = m_choices.shown();
    // The names follow the place on the page and not the product, so the first key is "Prod1" on
    // whichever page is shown, for sites as well.
    for (int place = 0; place < keys.size(); ++place)
        keys[place].name = "Prod" + QString::number(place + 1);
    grid->setKeys(keys, m_columns);
}

/// The next or previous 24 of the list shown; the choices made before stay.
void qernatouchscreen::turn(int step)
{
    // This moves only the page number; showChoices reads it, fetches the list again and draws that
    // page.
    m_choices.press(step > 0 ? TouchCommand::nextPage : TouchCommand::previousPage);
    if (pages[2].isInFront())
        showChoices(firstKioskProducts(sel.type), m_products);
    else
        showChoices(firstKioskSites(sel, showsOrigins()), m_sites);
}

void qernatouchscreen::WerfHerkomst()
{
    typeLoc = "H";
    showChoices(firstKioskSites(sel, true), m_sites);
}

void qernatouchscreen::WerfBestem()
{
    typeLoc = "B";
    showChoices(firstKioskSites(sel, false), m_sites);
}

/// A button of a page: the kind, the product or the site, and the page that follows.
void qernatouchscreen::Actie(const QString& action)
{
    // The page in front tells what the action means: a kind, a product code or a site code.
    if (pages[1].isInFront()) {
        // A kind fills at most one of the two sites. If a driver chose AFVOER with a destination
        // and then restarts with AANVOER, that destination would otherwise end up in the record.
        // The product needs no clearing, as the next page overwrites it.
        sel.Herkomst.clear(), sel.hkwerf.clear(), sel.Bestem.clear(), sel.bswerf.clear();
        sel.type = action.toUpper();
        // Reset before showChoices, which would otherwise open the new list on the page where the
        // former one was left.
        m_choices = {};
        showChoices(firstKioskProducts(sel.type), m_products);
        gotopage(2);
    } else if (pages[2].isInFront()) {
        chooseFirstKioskProduct(sel, action);
        // An internal weighing has no site page, so the product is its last choice.
        if (sel.type == FirstKioskKind::Internal) {
            m_okShown = true;
            gotopage(4);
            return;
        }
        m_choices = {};
        // What is brought in needs an origin, what is taken away a destination. typeLoc is set
        // along with the list, and page 3 later reads from it which of the two was chosen.
        sel.type == FirstKioskKind::Incoming ? WerfHerkomst() : WerfBestem();
        gotopage(3);
    } else if (pages[3].isInFront()) {
        chooseFirstKioskSite(sel, showsOrigins(), action);
        m_okShown = true;
        gotopage(4);
    }
}

/// The choices are made again; a cycle that was started goes on with those it was started with.
void qernatouchscreen::restart()
{
    TouchScreenMess.clear();
    // Ok comes back once the last choice is made again. m_started is left alone, so during a
    // running cycle the button returns but stays disabled until the outcome is there.
    m_okShown = false;
    gotopage(1);
}

void qernatouchscreen::start()
{
    // The choices are copied into the function. The driver may press HERSTARTEN while the cycle
    // runs, and a reference to sel would then put his new choices into the running weighing.
    if (!session.start({.badge = sel.Badge, .taal = m_taal, .UpdateRecord = [chosen = sel](Weeg& wg) {
                            UpdateRecord(chosen, wg);
                        }})) {
        // A refused start leaves m_started false, so check() does not take the outcome of someone
        // else's weighing for this driver's.
        TouchScreenMess = translated("Er loopt al een weging op de weegbrug");
        gotopage(1);
        return;
    }
    TouchScreenMess.clear();
    m_started = true;
}

/// The end of the cycle closes the kiosk for the next driver; what kept it from weighing is shown on page 1.
void qernatouchscreen::check()
{
    if (!m_started)
        return;
    const auto outcome = session.outcome();
    if (!outcome)
        return;
    // Cleared before the outcome is handled, so that it is handled once, and after a failure Ok
    // can be pressed again.
    m_started = false;
    if (outcome->stored) {
        accept();
        return;
    }
    TouchScreenMess = outcome->message;
    gotopage(1);
}

} // namespace

// The names must be those that the forms are opened by: inputbadge runs forms::qernatouchscreen.
void registerFirstKiosk()
{
    registerForm<inputbadge>(forms::inputbadge);
    registerForm<qernatouchscreen>(forms::qernatouchscreen, {"000001"});
}

} // namespace quendral
