// The driver kiosk: the pages on which a driver identifies, says what he brings or fetches, and starts the weighing.

#include "stations/kiosk/kiosk_form.h"

#include "devices/form_names.h"
#include "devices/forms/touch_choice.h"
#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/expr/expression.h"
#include "schema/badges.h"
#include "schema/bestem.h"
#include "schema/codes/badges.h"
#include "schema/codes/weighing.h"
#include "schema/grond.h"
#include "schema/herkomst.h"
#include "schema/klpx.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "stations/kiosk/kiosk_session.h"
#include "ui/form/commands.h"
#include "ui/form/form_registry.h"
#include "ui/forms.h"
#include "ui/style/style.h"
#include "weighing/form_names.h"
#include "weighing/rules/dispatch.h"

#include <QLabel>
#include <QScreen>

namespace quendral {
namespace {

/// How long a result stays, in ticks of the result timer.
constexpr int resultTicks = 200;
// With the 200 ticks above a result stays for about 20 seconds (200 × 100 ms). The same beat polls
// the session for an outcome, so changing it alters both the polling and how long a result stays.
constexpr auto resultTick = std::chrono::milliseconds(100);

constexpr QSize keySize(80, 60);
constexpr QSize productButton(150, 60);
constexpr QSize siteButton(160, 80);

/// A page of big buttons over the kiosk's screen; the code chosen, or empty when the driver left it. Without rows
/// the page holds only its command row.
QString chooseFrom(const QList<TouchKey>& rows, QSize size, const QString& message = {})
{
    tmqtouchscreen page(size.width(), size.height());
    // The caption is what the driver reads, the tag is what comes back as the chosen code.
    for (const TouchKey& row : rows)
        page.addbutton(row.caption, row.tag);
    page.makescreen(message);
    runModal(page);
    return page.result().text();
}

// Blocks until the driver closes the on-screen keyboard and gives the text it holds. `keys` names
// the keys to offer, as the digits for a tare, and `prompt` is the question put to the driver. The
// arguments go to the keyboard form by position, so their order matters.
QString typed(const QString& keys = {}, const QString& prompt = {})
{
    auto keyboard = createForm(forms::touchscreen_qerna_keyboard);
    runModal(*keyboard, {keys, keySize.width(), keySize.height(), prompt});
    return keyboard->result().text();
}

// Serves both product tables, which share the `av_` field names. The rows follow the index that is
// passed in, so `oms` lists them in the order of that index.
template <class Product>
QList<TouchKey> productRows(IndexOf<Product> byName, bool onlyMarked)
{
    QList<TouchKey> rows;
    Cursor<Product> products(byName);
    // The marks count only once at least one product carries one. With 40 products and 3 marked
    // the driver gets 3 buttons; with none marked he gets all 40 instead of an empty page. The
    // test runs on a cursor of its own, so that `products` stays unfiltered when it finds nothing.
    if (onlyMarked && Cursor<Product>(byName).where(col(&Product::av_touchscreen) == true).firstRecord())
        products.where(col(&Product::av_touchscreen) == true);
    for (const Product& product : products.all())
        rows.append({product.av_oms.trimmed(), product.av_code.trimmed()});
    return rows;
}

QList<TouchKey> touchKeys(const QList<KioskButton>& buttons)
{
    QList<TouchKey> keys;
    for (const KioskButton& button : buttons)
        keys.append({button.caption, button.code});
    return keys;
}

// The pages of one kiosk window, all working on the choices held by the shared session. Labels,
// captions and predicates read those choices through lambdas, so the pages can be built before a
// driver is known. Control runs from identification to a data page and its summary, then to the
// start of the cycle, and the timer brings the result and finally the identification page back.
class KioskForm final : public tmqform {
public:
    KioskForm()
        : tmqform("Touchdisplay (F9 pour fermer)",
                  {.windowing = {.modal = true, .closable = false}, .rights = {.permissions = false}})
    {
    }

private:
    KioskSession& session = kioskSession();
    // A reference into the session and not a copy: what a page changes here is what the session
    // starts the weighing with. It is initialised from `session`, which must therefore stay
    // declared before it.
    KioskChoices& sel = session.choices;
    QString txtError;
    QString resultTitle;
    // Ticks left for the result on show. Above zero `checkResult` only counts down; at zero it
    // asks the session for an outcome.
    int sel_einde_teller = 0;
    // Set once a cycle was started from the information page, which stays in front then. It keeps
    // that page's Ok disabled until the page is opened anew.
    bool startedFromInformation = false;
    // Indexed by the value of `KioskPage`, which runs from 1 to 10, so entry 0 stays unused.
    // Another page needs a larger array and its own entry in `layout`.
    std::array<PageRef, 11> pages;
    // Null until `resultPage` has built it. `set_result_image` uses it without a test, so the
    // layout has to exist before the result page is opened.
    QLabel* m_resultImage = nullptr;

    Layout layout() override;
    bool initvar() override;
    void presented() override;

    Layout identificationPage();
    Layout kindPage();
    Layout dataPage(int soort);
    Layout summaryPage(int soort);
    Layout informationPage();
    Layout resultPage();
    Layout value(const QString& term, const QString& name, std::function<QString()> shownText);
    tmqbutton& touch(const QString& caption, Action action);
    tmqbutton& cancel()
    {
        return touch("Cancel", [this] { gotopage(KioskPage::Identification); }).named("btnCancel");
    }

    void gotopage(KioskPage page);
    void identificatie();
    void startCycle();
    void checkResult();
    void set_result_image(const QString& fileName);
    void choose(KioskInput kind, const QString& code);
    void chooseSite(bool origin);
    void chooseCustomer();
    void chooseProject();
};

tmqbutton& KioskForm::touch(const QString& caption, Action action)
{
    return button(caption, std::move(action)).large();
}

// One row of a summary. The text is passed as a function, since the page is built before the
// driver has chosen anything.
Layout KioskForm::value(const QString& term, const QString& name, std::function<QString()> shownText)
{
    return Across{label(term).large(14), label(std::move(shownText)).large(14).width(40).named(name)};
}

// Ties each page to its number in `KioskPage`: the data page for incoming goods is `pages[3]`, as
// `KioskPage::Incoming` is 3. `gotopage` relies on this match, so the enumeration and this list
// must change together.
Layout KioskForm::layout()
{
    Pages frame{identificationPage().as(pages[1]),     kindPage().as(pages[2]),
                dataPage(Soort::Aanvoer).as(pages[3]), summaryPage(Soort::Aanvoer).as(pages[4]),
                dataPage(Soort::Afvoer).as(pages[5]),  summaryPage(Soort::Afvoer).as(pages[6]),
                dataPage(Soort::Intern).as(pages[7]),  summaryPage(Soort::Intern).as(pages[8]),
                informationPage().as(pages[9]),        resultPage().as(pages[10])};
    // Without tabs the driver moves by the pages' own buttons, so he cannot step past the check
    // behind an Ok.
    return Column{frame.withoutTabs().named("frmTouchDisplay")};
}

Layout KioskForm::identificationPage()
{
    return Page{"Identificatie", label([] { return sysvar.qerna_touchstarttekst; }).large().wrap().named("lblStart"),
                touch("Identificatie", [this] { identificatie(); }).primary().named("btnIdentificatie"),
                label([this] { return txtError; }).large().tone(Tone::Bad).wrap().named("txtError")};
}

// The three buttons differ in caption, kind and following page, so one lambda makes them. The
// caption is worked out from the driver's language, which is known only after identification: for
// "N" the first button reads "In", for "F", "E" or "D" it reads "Entrée".
Layout KioskForm::kindPage()
{
    const auto kind = [this](const char* dutch, const char* french, int soort, KioskPage next,
                             const QString& name) -> tmqbutton& {
        return touch("",
                     [this, soort, next] {
                         sel.sel_soort = soort;
                         gotopage(next);
                     })
            .captionFrom([this, dutch, french] { return ruleN(sel, dutch, french); })
            .named(name);
    };
    return Page{"Soort", Buttons{kind("In", "Entrée", Soort::Aanvoer, KioskPage::Incoming, "btnIn"),
                                 kind("Uit", "Sortie", Soort::Afvoer, KioskPage::Outgoing, "btnUit"),
                                 kind("Intern", "Interne", Soort::Intern, KioskPage::Internal, "btnIntern")}};
}

// Builds the data page for any of the three kinds. The number of the kind is appended to the names
// of controls that occur on more than one page, which keeps them apart; the origin and destination
// controls occur on a single page and go without it.
Layout KioskForm::dataPage(int soort)
{
    const bool incoming = soort == Soort::Aanvoer, outgoing = soort == Soort::Afvoer;
    const QString suffix = QString::number(soort);
    // A row of button, chosen value and explanation. `offered` hides the value only: the button
    // needs its own `visibleWhen`, and the caller passes an empty explanation when the choice is
    // switched off.
    const auto explained = [&](
                               tmqbutton& action, const QString& explanation, const QString& name,
                               std::function<QString()> shownText, Predicate offered = [] { return true; }) {
        return Across{action, label(std::move(shownText)).large(14).width(30).visibleWhen(offered).named(name),
                      label(explanation).wrap().tone(Tone::Muted)};
    };
    // Each direction heeds its own lock. An internal weighing has none, so its product button
    // stays enabled.
    const auto productLocked = [this, incoming, outgoing] {
        return (incoming && sel.incomingProductLocked) || (outgoing && sel.outgoingProductLocked);
    };
    Matrix grid(QStringList{"", "", ""});
    grid.add(explained(touch("Trekker", [this] { choose(KioskInput::Tractor, typed()); }).named("btnTrekker" + suffix),
                       "$_touchscreen.uitleg_nummerplaat", "txtTrekker" + suffix, [this] { return sel.sel_trekker; }));
    grid.add(
        explained(touch("Oplegger", [this] { choose(KioskInput::Trailer, typed()); }).named("btnOplegger" + suffix),
                  "$_touchscreen.uitleg_oplegger", "txtOplegger" + suffix, [this] { return sel.sel_oplegger; }));
    // A tare can be entered once a tractor is filled in; until then the button is hidden. The
    // keyboard gets digits only, and a refusal appears in the red label beside the value.
    grid.add(Across{touch("Tarra", [this] { choose(KioskInput::Tare, typed("0123456789")); })
                        .visibleWhen([this] { return !isBlank(sel.sel_trekker); })
                        .named("btnTarra" + suffix),
                    label([this] { return sel.sel_tarra; }).large(14).named("txtTarra" + suffix),
                    label([this] { return sel.sel_tarra_melding; }).tone(Tone::Bad).named("txtTarraMelding" + suffix)});
    grid.add(explained(
        touch("Produkt",
              [this, soort] {
                  // Outgoing goods come from their own table. Incoming and internal weighings
                  // share the other one, but the internal page lists all its products, marked or
                  // not. Leaving the list gives an empty code, which still goes to `choose`.
                  if (soort == Soort::Afvoer)
                      choose(KioskInput::OutgoingProduct, chooseFrom(productRows(Prafvoer::oms, true), productButton));
                  else
                      choose(KioskInput::IncomingProduct,
                             chooseFrom(productRows(Praanv::oms, soort == Soort::Aanvoer), productButton));
              })
            .enabledWhen([productLocked] { return !productLocked(); })
            .named("btnProdukt" + suffix),
        "$_touchscreen.uitleg_produkt", "txtProdukt" + suffix, [this] { return sel.sel_prodnam; }));
    grid.add(
        Across{label(""), label([this] { return sel.sel_prodinfo; }).named("txtProduktInfo" + suffix),
               label([this] { return sel.sel_prod_melding; }).tone(Tone::Bad).named("txtProduktMelding" + suffix)});
    if (incoming)
        grid.add(explained(
            touch("Herkomsten", [this] { chooseSite(true); })
                .visibleWhen([] { return sysvar.qerna_touchscreen_herkomst; })
                .named("btnHerkomst"),
            sysvar.qerna_touchscreen_herkomst ? "$_touchscreen.uitleg_herkomst" : "", "txtHerkomst",
            [this] { return sel.sel_herkomstwerf; }, [] { return sysvar.qerna_touchscreen_herkomst; }));
    if (outgoing)
        grid.add(explained(
            touch("Bestemmingen", [this] { chooseSite(false); })
                .visibleWhen([] { return sysvar.qerna_touchscreen_bestem; })
                .named("btnBestemming"),
            sysvar.qerna_touchscreen_bestem ? "$_touchscreen.uitleg_bestemming" : "", "txtBestemming",
            [this] { return sel.sel_bestemwerf; }, [] { return sysvar.qerna_touchscreen_bestem; }));
    // Project and customer belong to goods that come in or go out, so the internal page has
    // neither row.
    if (incoming || outgoing) {
        grid.add(explained(
            touch("Project", [this] { chooseProject(); })
                .visibleWhen([] { return sysvar.qerna_touchscreen_projecten; })
                .named("btnProject" + suffix),
            sysvar.qerna_touchscreen_projecten ? "$_touchscreen.uitleg_project" : "", "txtProject" + suffix,
            [this] { return sel.sel_grondomschrijving; }, [] { return sysvar.qerna_touchscreen_projecten; }));
        grid.add(explained(
            touch("Klanten", [this] { chooseCustomer(); })
                .visibleWhen([] { return sysvar.qerna_touchscreen_klant; })
                .named("btnKlant" + suffix),
            sysvar.qerna_touchscreen_klant ? "$_touchscreen.uitleg_klant" : "", "txtKlant" + suffix,
            [this] { return sel.sel_klantnaam; }, [] { return sysvar.qerna_touchscreen_klant; }));
    }
    Column rows{label([soort] {
                    return soort == Soort::Aanvoer
                               ? sysvar.qerna_touchaanvoertekst
                               : (soort == Soort::Afvoer ? sysvar.qerna_touchafvoertekst : QString());
                }).wrap(),
                grid};
    const KioskPage summary =
        incoming ? KioskPage::IncomingSummary : (outgoing ? KioskPage::OutgoingSummary : KioskPage::InternalSummary);
    rows.add(Across{label("$_touchscreen.uitleg_exit").wrap(), label("$_touchscreen.uitleg_volgende").wrap()});
    // Ok opens the summary of the same kind. The nested condition asks for the incoming check on
    // the incoming page, the outgoing check on the outgoing page, and lets an internal weighing
    // through without one.
    rows.add(Buttons{touch("Ok", [this, summary] { gotopage(summary); })
                         .enabledWhen([this, incoming, outgoing] {
                             return incoming ? invoer_aanvoer_ok(sel) : (!outgoing || invoer_afvoer_ok(sel));
                         })
                         .primary()
                         .named("btnOk" + suffix),
                     cancel()});
    return Page{incoming ? "Aanvoer" : (outgoing ? "Afvoer" : "Intern"), rows};
}

// Shows what was chosen on the data page of the same kind and offers the start. Nothing can be
// changed here; Cancel leads back to identification.
Layout KioskForm::summaryPage(int soort)
{
    const QString suffix = QString::number(soort);
    Matrix values(QStringList{"", ""});
    values.add(value("$_term.produkt", "sumProdukt" + suffix, [this] { return sel.sel_prodnam; }));
    if (soort == Soort::Aanvoer)
        values.add(value(sysvar.qerna_touchscreen_herkomst ? "$_term.herkomst" : "", "sumHerkomst",
                         [this] { return sel.sel_herkomstwerf; }));
    if (soort == Soort::Afvoer)
        values.add(value("$_term.bestemming", "sumBestemming", [this] { return sel.sel_bestemwerf; }));
    // These settings are read while the page is built, so a row is either part of the page or
    // absent from it. The values themselves are read later, through the lambdas.
    if (soort != Soort::Intern && sysvar.qerna_touchscreen_projecten)
        values.add(value("$_term.project", "sumProject" + suffix, [this] { return sel.sel_grondomschrijving; }));
    if (soort != Soort::Intern && sysvar.qerna_touchscreen_klant)
        values.add(value("$_term.klant", "sumKlant" + suffix, [this] { return sel.sel_klantnaam; }));
    values.add(value("$_term.trekker", "sumTrekker" + suffix, [this] { return sel.sel_trekker; }));
    values.add(value("$_term.oplegger", "sumOplegger" + suffix, [this] { return sel.sel_oplegger; }));
    Column rows{label("$_touchscreen.weging uitvoeren titel").large(22), values};
    rows.add(label([] { return sysvar.qerna_touchvastetekst; }).wrap());
    rows.add(Across{label("$_touchscreen.uitleg_exit").wrap(), label("$_touchscreen.uitleg_afwerken").wrap()});
    rows.add(Buttons{touch("Ok", [this] { startCycle(); }).primary().named("btnStart" + suffix), cancel()});
    return Page{soort == Soort::Aanvoer ? "Overzicht aanvoer"
                                        : (soort == Soort::Afvoer ? "Overzicht afvoer" : "Overzicht intern"),
                rows};
}

// A start from here leaves this page in front, so Ok is disabled afterwards to keep a second press
// from asking for another cycle.
Layout KioskForm::informationPage()
{
    return Page{"Info",
                label("Weging uitvoeren & ticket afdrukken").large(22),
                label([this] { return sel.sel_info1; }).large(14).named("txtInfo1"),
                label([this] { return sel.sel_info2; }).large(14).named("txtInfo2"),
                label([this] { return sel.sel_info4; }).large(14).named("txtInfo4"),
                label([this] { return sel.sel_info6; }).large(14).named("txtInfo6"),
                label([] { return sysvar.qerna_touchvastetekst; }).wrap(),
                Buttons{touch("Ok", [this] { startCycle(); })
                            .enabledWhen([this] { return !startedFromInformation; })
                            .primary()
                            .named("btnStart9"),
                        cancel()}};
}

// Holds only a title and a picture, both replaced from outside: `gotopage` sets the waiting state
// and `checkResult` the outcome. There is no button, as the countdown leads the driver away.
Layout KioskForm::resultPage()
{
    m_resultImage = new QLabel;
    m_resultImage->setAlignment(Qt::AlignCenter);
    m_resultImage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return Page{"Resultaat", label([this] { return resultTitle; }).large(26).align(Qt::AlignCenter).named("lblResult"),
                custom(m_resultImage).stretch().named("imgResult")};
}

// The window has no close control, so F9 is bound here to leave the form. The timer runs whichever
// page is in front, and `checkResult` finds out for itself whether there is anything to do.
bool KioskForm::initvar()
{
    onKey(Qt::Key_F9, [this] { nvexit(); });
    every(resultTick, [this] { checkResult(); });
    gotopage(KioskPage::Identification);
    return true;
}

void KioskForm::presented()
{
    showAsKiosk(outerWindow());
}

// Sets up the state that a page needs and then brings it to the front. Going to identification
// drops the last error and stops a running countdown, which would otherwise fire later, in the
// middle of the next driver's choices. The driver's choices themselves are not cleared here.
void KioskForm::gotopage(KioskPage page)
{
    switch (page) {
    case KioskPage::Identification:
        txtError.clear();
        sel_einde_teller = 0;
        break;
    case KioskPage::Information: startedFromInformation = false; break;
    case KioskPage::Result:
        // The waiting title and picture are put back before the page is shown, so a driver does
        // not see the previous one's outcome.
        resultTitle = KiesTaal("_touchscreen.even geduld");
        set_result_image("Wait.png");
        break;
    default: break;
    }
    pages[static_cast<int>(page)].show();
}

void KioskForm::set_result_image(const QString& fileName)
{
    static const std::map<QString, QString> icons{
        {"Wait.png", "chronometer"}, {"Valid.png", "dialog-ok-apply"}, {"Error.png", "dialog-error"}};
    constexpr int side = 160;
    // `at` throws for a name that is not in the table, so a new picture needs an entry there
    // first.
    m_resultImage->setPixmap(themeIcon(icons.at(fileName)).pixmap(side, side));
}

// Gets an identification either from a list of plates or from the keyboard, as the setting says,
// and hands it to the session. An empty text, from a list without badges or a page that was left,
// goes the same way and comes back as an invalid identification.
void KioskForm::identificatie()
{
    QString text;
    if (sysvar.qerna_touchscreen_nummerplaten_lijst) {
        QList<TouchKey> plates;
        const Condition listed = col(&Badges::bd_touchdisplay) == true && col(&Badges::bd_toestand) != Toestand::Free;
        // The site's formula over the badge's own fields; it can only read them.
        const Expression caption = Expression::parse(sysvar.qerna_touchscreen_nummerplaten_lijst_velden);
        for (const Badges& card : Cursor(Badges::nrplaat).where(listed).all()) {
            const QString plate = card.bd_nrplaat.trimmed();
            // The formula changes only what the button shows. The tag remains the plate, so that
            // is what the session receives whatever the caption reads.
            plates.append({caption.isEmpty() ? plate : caption.evaluate(card).toString().trimmed(), plate});
        }
        // Without a badge to list there is no page to show.
        if (!plates.isEmpty())
            text = chooseFrom(plates, productButton);
    } else {
        text = typed();
    }
    // The answer may come later than this call, when the session first has to ask the outside
    // database. Until then the page stays as it is. A given page means acceptance; otherwise the
    // error is shown and the driver can try again.
    session.identify(text, [this](const KioskIdentification& identified) {
        perform([&] {
            if (identified.next)
                gotopage(*identified.next);
            else
                txtError = identified.error;
        });
    });
}

// A refused start leaves the driver on his page with his choices intact, so he can press Ok again
// later. An accepted one goes to the waiting page, except from the information page, which remains
// in front.
void KioskForm::startCycle()
{
    if (!session.start()) {
        Dsp_Message(translated("Er loopt al een weging op de weegbrug"));
        return;
    }
    if (pages[static_cast<int>(KioskPage::Information)].isInFront())
        startedFromInformation = true;
    else
        gotopage(KioskPage::Result);
}

// Runs on each tick and is in one of two states: counting down a result that is on show, or asking
// the session for a new one. The tick that brings the counter from 1 to 0 returns to
// identification.
void KioskForm::checkResult()
{
    if (sel_einde_teller > 0) {
        if (--sel_einde_teller == 0)
            gotopage(KioskPage::Identification);
        return;
    }
    const auto outcome = session.outcome();
    if (!outcome) {
        // Another lane weighs on the bridge: the driver is told to wait until it is free, and then no longer.
        if (session.isWaiting()) {
            // The text is empty again as soon as the bridge is free, and the title then falls back
            // to the request for patience.
            const QString waiting = session.waitMessage();
            resultTitle = waiting.isEmpty() ? KiesTaal(sel.taal, "_touchscreen.even geduld") : waiting;
        }
        return;
    }
    if (outcome->stored) {
        set_result_image("Valid.png");
        resultTitle = KiesTaal(sel.taal, "_touchscreen.weging uitgevoerd");
    } else {
        set_result_image("Error.png");
        resultTitle = outcome->message;
    }
    // The session hands out an outcome once, so the countdown starts once per cycle. It also
    // starts after a cycle from the information page, and ends that page the same way.
    sel_einde_teller = resultTicks;
}

// The path by which the buttons of the data pages change the choices. `input` applies the code,
// and a text it gives back is shown at once in a message box.
void KioskForm::choose(KioskInput kind, const QString& code)
{
    if (const auto message = input(sel, kind, code))
        Dsp_Message(*message);
}

// Asks for the first letters, lists the sites that match and applies the one chosen. The same
// steps serve origins and destinations, with `origin` picking the field, the texts and the kind of
// input.
void KioskForm::chooseSite(bool origin)
{
    const QString letters =
        typed({}, translated(sel.sel_taal, origin ? "Beginletters herkomst" : "Beginletters bestemming"));
    const QList<TouchKey> rows = touchKeys(kioskSites(letters, origin));
    // Without a match the message takes the place of the name and no list opens, so the chosen
    // code is left as it was. The two text rules differ for other languages: with "D" this message
    // is Dutch by `ruleF`, while the heading of the list below is French by `ruleN`.
    if (rows.isEmpty()) {
        (origin ? sel.sel_herkomstwerf : sel.sel_bestemwerf) =
            origin ? ruleF(sel, "Geen herkomsten gevonden", "Pas d'origines trouvé")
                   : ruleF(sel, "Geen bestemmingen gevonden", "Pas de destinations trouvé");
        return;
    }
    const QString message = origin ? ruleN(sel, "Selecteer een herkomst", "sélectionner une origine")
                                   : ruleN(sel, "Selecteer een bestemming", "sélectionner une destination");
    choose(origin ? KioskInput::Origin : KioskInput::Destination, chooseFrom(rows, siteButton, message));
}

// Works as `chooseSite` does, including the message in the name field when nothing matches.
void KioskForm::chooseCustomer()
{
    const QString letters = typed({}, ruleF(sel, "Beginletters Klant", "Nom client commence avec"));
    const QList<TouchKey> rows = touchKeys(kioskCustomers(letters));
    if (rows.isEmpty()) {
        sel.sel_klantnaam = ruleF(sel, "Geen klanten gevonden", "Pas de clients trouvé");
        return;
    }
    choose(KioskInput::Customer,
           chooseFrom(rows, siteButton, ruleN(sel, "Selecteer een klant", "sélectionner un client")));
}

// Needs no first letters, as the list holds just the projects marked for the display. With none
// marked the page still opens, with its command row alone.
void KioskForm::chooseProject()
{
    QList<TouchKey> rows;
    for (const Grond& project : Cursor(Grond::oms).where(col(&Grond::gr_touchdisplay) == true).all())
        rows.append({project.gr_oms.trimmed(), project.gr_code});
    choose(KioskInput::Project, chooseFrom(rows, siteButton));
}

} // namespace

void showAsKiosk(QWidget* window)
{
    // Changing a window flag in Qt hides a window that is already visible, so `showFullScreen`
    // must come after it.
    window->setWindowFlag(Qt::WindowStaysOnTopHint);
    window->setGeometry(window->screen()->geometry());
    window->showFullScreen();
}

// Makes the kiosk forms and the command known. It also connects the session to the weighing
// cycles; without that last call no outcome would reach a waiting driver and his choices would not
// get into the record.
void registerKiosk()
{
    registerForm<KioskForm>(forms::touchscreen_qerna);
    registerCommand("qernaWeegTS", qernaWeegTS);
    registerFirstKiosk();
    registerZedraKiosk();
    registerBadgeEntry();
    connectKioskSession();
}

} // namespace quendral
