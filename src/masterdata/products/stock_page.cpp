/*
 * Shows the running stock of one product and lets the user reset or correct it. compute() is the
 * centre: it works out the current stock and the list of movements from the product's start date
 * and start stock, and the label and grid show what it left behind. Changing a start value,
 * setting a new start stock or recording a correction leads back to it. The family of stock
 * decides whether incoming and outgoing movements are counted apart or together.
 */
#include "masterdata/products/stock_page.h"

#include "lib/text/numbers.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "ui/dialogs/small_dialogs.h"
#include "weighing/form_names.h"
#include "weighing/rules/dispatch.h"
#include "weighing/rules/stock/stock.h"
#include "weighing/screen/dialogs/small_dialogs.h"

#include <QLocale>

namespace quendral {
namespace {

constexpr auto pageName = "pageVoorraad";
/// The family of stock that counts incoming and outgoing goods together.
constexpr int bothWays = 0;

} // namespace

StockPage::StockPage(tmqform& form, ProductRow product, const PageRef& dataPage)
    : ControlFactory(form), m_product(product), m_dataPage(dataPage)
{
}

Layout StockPage::layout()
{
    const auto recount = [this] { compute(); };
    // General products show their sales unit for quantities, the other kinds their purchase unit.
    const auto quantityUnit =
        m_product.soort == Soort::Intern ? &Product::av_verkoopeenheid_aantal : &Product::av_inkoopeenheid_aantal;

    // The start date and stock are the basis of the count, so a change of either triggers a
    // recount. The price also has a control on the data page, hence the separate name here.
    Column start{Across{field("Voorraad op", m_product[&Product::av_voorraad_datum]).changed(recount),
                        field("Voorraad", m_product[&Product::av_voorraad]).mask("99999999").changed(recount)},
                 Across{field("$_term.prijs", m_product[&Product::av_prijs]).named("txtVoorraadPrijs"),
                        field("", m_product[&Product::av_verkoopeenheid_prijs]).readOnly(),
                        field("", m_product[quantityUnit]).readOnly()}};
    // Ticking this merges the outgoing movements into this product's stock. The outgoing product
    // with the same code then has its stock page disabled.
    if (m_product.soort == Soort::Aanvoer)
        start.add(
            check("Zelfde produkt wordt ook afgevoerd", m_product[&Product::av_voorraad_afvoer]).changed(recount));

    return Page{"Voorraad", start, movementGrid(), label([this] { return stockText(); }).named("lblVoorraad").bold(),
                buttons()}
        .named(pageName)
        .as(m_page)
        .enabledWhen([this] { return !m_keptElsewhere; });
}

Layout StockPage::movementGrid()
{
    // Movements of type "--" have no weighing to open, so choosing one does nothing.
    const auto openWeighing = [this] {
        if (const Row movement = m_grid->current<Row>().value(); movement.get("type") != Value("--"))
            weeg_fiche(movement.get("id").text());
    };
    return grid(m_movements,
                {column("Type", "type").width(5), column("Datum", "datum").width(10), column("Info", "info").width(30),
                 column("Beweging", [](const Row& movement) { return movement.get("netto").number(); })
                     .width(12)
                     .decimals(2)})
        .named("grdVoorraad")
        .as(m_grid)
        .onChosen(openWeighing);
}

Layout StockPage::buttons()
{
    const bool isIncoming = m_product.soort == Soort::Aanvoer;
    return Buttons{
        button("Instellen", [this] { setStartStock(); }).named("btnInstellen").editableIn(FormStatus::Edit),
        button(isIncoming ? "Aanpassing" : "Correctie", [this] { recordCorrection(); })
            .named("btnCorrectie")
            .editableIn(FormStatus::Edit),
        button(isIncoming ? "Afdrukken" : "Aanpassing", [this] { print(); })
            .named("btnAfdrukken")
            .icon("document-print")
            .toolTip("Afdrukken")
            .always(),
    };
}

// An incoming product with `av_voorraad_afvoer` set counts in the shared family, 0. All others
// count under their own kind.
int StockPage::family() const
{
    const bool isShared = m_product.soort == Soort::Aanvoer && asProduct(m_product.record).av_voorraad_afvoer;
    return isShared ? bothWays : m_product.soort;
}

void StockPage::compute()
{
    const Product product = asProduct(m_product.record);
    // Say incoming product A1 has `av_voorraad_afvoer` set. The outgoing form on A1 then counts
    // nothing, since its movements are already part of the incoming product's stock.
    m_keptElsewhere = m_product.soort == Soort::Afvoer && productOf(Soort::Aanvoer, product.av_code).av_voorraad_afvoer;
    // The old result is dropped first, so a record with an empty code, or one whose stock is kept
    // elsewhere, shows 0 and an empty grid.
    m_movements.clear();
    m_stock = 0;
    if (m_keptElsewhere) {
        // The page is disabled in this state, so a user who is looking at it is moved to the data
        // page.
        if (m_page.isInFront())
            m_dataPage.show();
    } else if (!product.av_code.isEmpty()) {
        const StockMovements found =
            GetProduktVoorraadbewegingen(family(), product.av_code, product.av_voorraad_datum, product.av_voorraad);
        m_stock = found.stock;
        m_movements = Cursor<Row>(found.list.table()).all();
    }
}

QString StockPage::stockText() const
{
    const QString unit = m_product.soort == Soort::Intern ? "kg" : m_product[&Product::av_eh].get().text();
    // The English locale groups by commas whatever the user's language: 12345.6 is shown as
    // "12,346".
    const QString amount = QLocale(QLocale::English).toString(m_stock.rounded().toInt64());
    return translated("Huidige voorraad") + " : " + amount + u' ' + unit;
}

/// The start stock is that of last night, so its date is today: movements count from that day on.
void StockPage::setStartStock()
{
    // The count up to yesterday is only an offer in the question. Cancelling leaves the product as
    // it was.
    const Product product = asProduct(m_product.record);
    const Decimal lastNight = GetProduktVoorraadbewegingen(family(), product.av_code, product.av_voorraad_datum,
                                                           product.av_voorraad, today() - 1)
                                  .stock;
    tmqinputbox question;
    if (!runModal(question, {translated("Voorraad"), translated("Huidige voorraad"), xSTR(lastNight)}))
        return;
    // The answer is read with a point as decimal sign. Confirming an offer of 12.5 unchanged does
    // nothing, whereas typing 12.6 over it stores a rounded stock. Zero is accepted; a negative
    // number is not, even if it was the offer.
    const Decimal counted = xVAL(question.result().text(), u'.');
    // A start stock is whole, and rounding the offer would change a stock that the user has just confirmed.
    if (counted < 0 || (counted == lastNight && counted != counted.rounded()))
        return;
    // Date and stock form a pair, and the recount follows once both are set. Counting in between
    // would combine the new date with the old stock.
    m_product[&Product::av_voorraad_datum].set(today());
    m_product[&Product::av_voorraad].set(counted.rounded());
    compute();
}

void StockPage::recordCorrection()
{
    // The correction is booked under the product's own kind, even when its stock is shared. A
    // recount is needed only if one was made.
    if (AddVoorraadBeweging(m_product.soort, m_product.code()))
        compute();
}

void StockPage::print()
{
    // The printing form receives the stock as last computed, along with the start values it was
    // based on.
    const Product product = asProduct(m_product.record);
    openForm(forms::voorraadbewegingen_print,
             {family(), product.av_code, product.av_voorraad_datum, product.av_voorraad, m_stock, product.av_eh});
}

} // namespace quendral
