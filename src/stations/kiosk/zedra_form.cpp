// The self-service terminal: a driver identifies by his plate, chooses direction and language, product and site, and
// starts his weighing; then the next driver follows.

#include "devices/form_names.h"
#include "devices/forms/touch_choice.h"
#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/text/text.h"
#include "platform/base/clock.h"
#include "schema/codes/weighing.h"
#include "stations/kiosk/kiosk_form.h"
#include "stations/kiosk/kiosk_session.h"
#include "stations/kiosk/zedra_kiosk.h"
#include "ui/form/form_registry.h"
#include "ui/forms.h"
#include "weighing/form_names.h"

namespace quendral {
namespace {

using namespace std::chrono_literals;

// The end of a weighing is fetched by polling, so the driver sees it up to about this long after
// the session has it.
constexpr auto checkInterval = 100ms;
constexpr QSize productButton(150, 60);
constexpr QSize siteButton(160, 80);
// A typed plate is padded to this width; identifyZedra() trims the padding off again before it
// searches.
constexpr int plateWidth = 20;
constexpr int siteCodeLength = 6;
constexpr int plantCodeWidth = 10;

/// A touch page of the choices; the code chosen, or empty.
QString chooseFrom(const QList<KioskButton>& rows, QSize size)
{
    tmqtouchscreen page(size.width(), size.height());
    for (const KioskButton& row : rows)
        page.addbutton(row.caption, row.code);
    page.makescreen();
    runModal(page);
    return page.result().text();
}

QString typed(const QString& keys = {})
{
    auto keyboard = createForm(forms::touchscreen_zedra_keyboard);
    runModal(*keyboard, {keys, 80, 60, ""});
    return keyboard->result().text();
}

// One form serves one driver after another. Up to the final Ok his choices live in `sel` alone;
// confirm() hands a copy to the session, and check() waits for the outcome and returns to the
// first page.
class touchscreen_zedra final : public tmqform {
public:
    touchscreen_zedra() : tmqform("Touchdisplay (F9 pour fermer)", {.windowing = {.modal = true, .closable = false}}) {}

private:
    // A reference to the one session, not a copy: isWaiting() and outcome() concern the same start
    // whichever form asks.
    KioskSession& session = kioskSession();
    // The pages read it through lambdas, so their texts follow the driver's language and choices
    // although layout() builds them beforehand.
    ZedraChoices sel;
    QString txtError;
    // Set on entering a summary page and cleared by a successful start, so that a second touch on
    // Ok does not start again while the page still stands.
    bool m_confirmable = false;
    // True from an accepted start until its outcome is fetched; it governs both check() and
    // bridgeWait().
    bool m_waiting = false;
    // Indexed by the value of ZedraPage, which runs from 1 to 7, hence eight places with place 0
    // left empty.
    std::array<PageRef, 8> pages;

    Layout layout() override;
    bool initvar() override;
    void presented() override { showAsKiosk(outerWindow()); }

    tmqbutton& touch(const QString& caption, Action action) { return button(caption, std::move(action)).large(); }
    // The number serves only the button's name. Cancelling leaves `sel` as it is; the next
    // accepted identification replaces it.
    tmqbutton& cancel(int page)
    {
        return touch("Cancel", [this] { gotopage(ZedraPage::Identification); })
            .named("btCancel" + QString::number(page));
    }
    // The caption is a function and not a fixed text, since the language is known only after
    // identification or the choice of direction.
    tmqbutton& worded(const char* dutch, const char* french, Action action)
    {
        return touch("", std::move(action)).captionValue([this, dutch, french] {
            return zedraText(sel, dutch, french);
        });
    }
    // Also the place where a refusal is read: input() puts its message in the name that such a
    // label shows.
    Layout shownValue(const QString& name, std::function<QString()> text)
    {
        return label(std::move(text)).large(16).width(40).named(name);
    }
    Layout summaryPage(bool incoming);
    /// While the cycle started here waits for another lane to free the bridge: what the driver reads meanwhile.
    QString bridgeWait() const { return m_waiting ? session.waitMessage() : QString(); }

    void gotopage(ZedraPage page);
    void identification();
    void direction(const QString& taal, int soort);
    void choose(ZedraInput kind, const QString& code);
    void confirm();
    void check();
};

Layout touchscreen_zedra::summaryPage(bool incoming)
{
    // The numbers of the two summary pages, IncomingSummary = 4 and OutgoingSummary = 7, which
    // keep the names of their controls apart.
    const QString suffix = incoming ? "4" : "7";
    Layout site =
        incoming
            ? Across{label([this] { return zedraText(sel, "Herkomst", "Origine"); }).large(16).named("lbHerkomst"),
                     shownValue("txtHerkomst", [this] { return sel.sel_herkomstwerf; })}
            : Across{label([this] { return zedraText(sel, "Bestemming", "Destination"); }).large(16).named("lbBestem"),
                     shownValue("txtBestem", [this] { return sel.sel_bestemwerf; })};
    return Page{
        incoming ? "Bevestiging aanvoer" : "Bevestiging afvoer",
        label([this] {
            return zedraText(sel, "Weging uitvoeren & ticket afdrukken", "Effectuer pesage & imprimer ticket");
        })
            .large(22)
            .named("lbTitel" + suffix),
        Matrix(
            QStringList{"", ""},
            Across{label([this] { return zedraText(sel, "Produkt", "Produit"); }).large(16).named("lbProdukt" + suffix),
                   shownValue("txtProdukt" + suffix, [this] { return sel.sel_prodnam; })},
            site),
        label([this] {
            return zedraText(sel, "Bij 2de weging : plaats een ticket in de printer met de bedrukbare zijde naar boven",
                             "Pour 2ième pesée : Introduire ticket dan l'imprimante, face imprimable vers le haut");
        })
            .large(14)
            .wrap()
            .named("lbMessage" + suffix),
        Buttons{touch("Ok", [this] { confirm(); })
                    .primary()
                    .enabledWhen([this] { return m_confirmable; })
                    .named("btOk" + suffix),
                cancel(incoming ? 4 : 7)}};
}

Layout touchscreen_zedra::layout()
{
    // The condition must test the code and not the shown name. After a refused site, for instance,
    // sel_herkomst is empty while sel_herkomstwerf holds "Chantier pas correct"; a test of the
    // name would let the driver go on.
    const auto okTo = [this](ZedraPage next, std::function<bool()> chosen, int page) -> tmqbutton& {
        return touch("Ok", [this, next] { gotopage(next); })
            .primary()
            .enabledWhen(std::move(chosen))
            .named("btVolgende" + QString::number(page));
    };
    // A new incoming weighing passes pages 1, 2, 3 and 4, a new outgoing one 1, 2, 5, 6 and 7. A
    // driver with an open weighing goes from 1 straight to 4 or 7. Each page registers itself in
    // `pages` under its own number, which gotopage() relies on.
    Pages frame{
        Page{"Identification",
             touch("Identification", [this] { identification(); }).primary().named("btIdentification"),
             label([this] { return txtError; }).large(16).tone(Tone::Bad).wrap().named("txtError")}
            .named("tmqframepage1")
            .as(pages[1]),
        Page{"Direction",
             Buttons{touch("Entrée", [this] { direction("F", Soort::Aanvoer); }).named("btEntree"),
                     touch("Sortie", [this] { direction("F", Soort::Afvoer); }).named("btSortie")},
             // Dutch for the Dutch driver, whatever the language of the program.
             Buttons{touch("", [this] { direction("N", Soort::Aanvoer); })
                         .captionValue([] { return QString("In"); })
                         .named("btIn"),
                     touch("", [this] { direction("N", Soort::Afvoer); })
                         .captionValue([] { return QString("Uit"); })
                         .named("btUit")}}
            .named("tmqframepage2")
            .as(pages[2]),
        Page{"Herkomst",
             Across{worded("Herkomst", "Origine",
                           [this] { choose(ZedraInput::SupplierOrigin, chooseFrom(zedraSites(true), siteButton)); })
                        .named("btHerkomst"),
                    worded("Werf", "Chantier",
                           [this] { choose(ZedraInput::SiteOrigin, NullLead(typed("0123456789"), siteCodeLength)); })
                        .named("btWerf")},
             shownValue("txtHerkomst3", [this] { return sel.sel_herkomstwerf; }),
             Buttons{okTo(
                         ZedraPage::IncomingSummary, [this] { return !sel.sel_herkomst.isEmpty(); }, 3),
                     cancel(3)}}
            .named("tmqframepage3")
            .as(pages[3]),
        summaryPage(true).named("tmqframepage4").as(pages[4]),
        Page{"Produkt",
             Across{worded("Produkten", "Produits",
                           [this] {
                               choose(ZedraInput::OutgoingProduct, chooseFrom(zedraOutgoingProducts(), productButton));
                           })
                        .named("btProdukten"),
                    worded("Betoncentrale", "Centrale a beton",
                           [this] {
                               // The padding to ten places does not reach the choices: input()
                               // trims the code before it searches and stores it.
                               choose(ZedraInput::PlantProduct,
                                      typed("0123456789ACEK").leftJustified(plantCodeWidth, u' '));
                           })
                        .named("btCentrale")},
             shownValue("txtProdukt5", [this] { return sel.sel_prodnam; }),
             Buttons{okTo(
                         ZedraPage::Destination, [this] { return !sel.sel_prod.isEmpty(); }, 5),
                     cancel(5)}}
            .named("tmqframepage5")
            .as(pages[5]),
        Page{"Bestemming",
             Across{
                 worded("Bestemming", "Destination",
                        [this] { choose(ZedraInput::SupplierDestination, chooseFrom(zedraSites(false), siteButton)); })
                     .named("btBestem"),
                 worded("Werf", "Chantier",
                        [this] { choose(ZedraInput::SiteDestination, NullLead(typed("0123456789"), siteCodeLength)); })
                     .named("btWerf6")},
             shownValue("txtBestem6", [this] { return sel.sel_bestemwerf; }),
             Buttons{okTo(
                         ZedraPage::OutgoingSummary, [this] { return !sel.sel_bestem.isEmpty(); }, 6),
                     cancel(6)}}
            .named("tmqframepage6")
            .as(pages[6]),
        summaryPage(false).named("tmqframepage7").as(pages[7])};
    // The waiting text stands below the pages and not in one of them, so it can be read whichever
    // page is shown.
    return Column{frame.withoutTabs().named("frmTouchDisplay"),
                  label([this] { return bridgeWait(); })
                      .large(16)
                      .wrap()
                      .visibleWhen([this] { return !bridgeWait().isEmpty(); })
                      .named("txtWacht")};
}

bool touchscreen_zedra::initvar()
{
    // The window is not closable by itself, so this key must stay bound for staff to leave the
    // form.
    onKey(Qt::Key_F9, [this] { nvexit(); });
    every(checkInterval, [this] { check(); });
    gotopage(ZedraPage::Identification);
    return true;
}

void touchscreen_zedra::gotopage(ZedraPage page)
{
    // Entering the first page wipes the previous message. A caller with something to tell must
    // therefore set txtError after gotopage(), as identification(), confirm() and check() do.
    if (page == ZedraPage::Identification)
        txtError.clear();
    // Each arrival at a summary arms Ok anew, after confirm() disarmed it for the driver before.
    if (page == ZedraPage::IncomingSummary || page == ZedraPage::OutgoingSummary)
        m_confirmable = true;
    pages[static_cast<int>(page)].show();
}

void touchscreen_zedra::identification()
{
    const QString plate = typed().leftJustified(plateWidth, u' ');
    // The program's language counts only for a new weighing; an open one brings back the language
    // it was begun in.
    const ZedraIdentification identified = identifyZedra(sel, plate, appl.taal);
    // When the plate is refused, `next` is still Identification, so this call wipes the old
    // message and the next line shows the new one.
    gotopage(identified.next);
    txtError = identified.error;
}

// "Sortie", for example, gives "F" with Soort::Afvoer and leads to page 5, where the product is
// chosen; "In" gives "N" with Soort::Aanvoer and opens the product list at once.
void touchscreen_zedra::direction(const QString& taal, int soort)
{
    sel.sel_taal = taal;
    sel.sel_soort = soort;
    if (soort == Soort::Afvoer)
        return gotopage(ZedraPage::OutgoingProduct);
    // An incoming product has no page of its own. The list opens over the direction page, and the
    // driver goes on to the origin even after an error message, because this product is not
    // compulsory.
    choose(ZedraInput::IncomingProduct, chooseFrom(zedraIncomingProducts(), productButton));
    gotopage(ZedraPage::Origin);
}

void touchscreen_zedra::choose(ZedraInput kind, const QString& code)
{
    if (const auto message = input(sel, kind, code))
        Dsp_Message(*message, MessageKind::Error);
}

/// Starts the weighing; its end, or why it did not weigh, brings the identification page for the next driver.
void touchscreen_zedra::confirm()
{
    // `sel` is captured by value: the cycle may call this later, when the form already holds the
    // choices of another driver. The call inside goes to the free function of zedra_kiosk.h.
    if (!session.start({.badge = sel.sel_badge, .taal = sel.sel_taal, .UpdateRecord = [chosen = sel](Weeg& wg) {
                            UpdateRecord(chosen, wg);
                        }})) {
        gotopage(ZedraPage::Identification);
        txtError = translated("Er loopt al een weging op de weegbrug");
        return;
    }
    // Reached only when the start was accepted. The summary stays in view with Ok disabled until
    // check() finds the outcome.
    m_confirmable = false;
    m_waiting = true;
}

void touchscreen_zedra::check()
{
    // The session gives an outcome only once, so it is asked for only after a start from this
    // form; otherwise the timer could take one that another form is waiting for.
    if (!m_waiting)
        return;
    const auto outcome = session.outcome();
    if (!outcome)
        return;
    // Cleared first, which also ends the waiting text; the message comes last, since gotopage()
    // empties it.
    m_waiting = false;
    gotopage(ZedraPage::Identification);
    txtError = outcome->message;
}

} // namespace

// The class is local to this file, so other code can open the form only by the name bound here.
void registerZedraKiosk()
{
    registerForm<touchscreen_zedra>(forms::touchscreen_zedra);
}

} // namespace quendral
