/*
 * Makes up past traffic and stores it through the ordinary weighing rules. A Traffic object reads
 * the vehicles, products, parties and soil projects once, then walks the days from oldest to
 * newest and turns each accepted arrival into one passage. A passage gets its goods first, then
 * its party, site and price, because those depend on the kind and product, and then its weights.
 * The trucks still on the site come last, with a first weight only. Random choices draw on one
 * seeded generator, so adding or moving a draw changes everything after it.
 */
#include "weighing/demo/demo_weighings.h"

#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "schema/bestem.h"
#include "schema/codes/parties.h"
#include "schema/codes/products.h"
#include "schema/grond.h"
#include "schema/herkomst.h"
#include "schema/klant_bestemming.h"
#include "schema/klant_herkomst.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/silo.h"
#include "schema/tarra.h"
#include "schema/weeg.h"
#include "weighing/rules/passage/completion.h"
#include "weighing/rules/passage/defaults.h"
#include "weighing/rules/passage/pricing.h"
#include "weighing/rules/passage/storing.h"
#include "weighing/rules/passage/weights.h"
#include "weighing/rules/products/prices.h"
#include "weighing/rules/products/product.h"
#include "weighing/rules/tickets/print_settings.h"

#include <QRandomGenerator>

namespace quendral {
namespace {

// In kilograms, like the other weights here.
constexpr int scaleDivision = 20;
constexpr int kgPerM3 = 1'600;
constexpr int usualTare = 14'000;
constexpr int legalGross = 44'000;
// Counted from arrival to arrival; a vehicle drawn again within this time is passed over.
constexpr auto shortestRoundTrip = 50min;
constexpr size_t trucksOnSite = 3;

template <typename T>
QStringList codesOf(Cursor<T> rows, QString T::*code)
{
    QStringList codes;
    for (const T& row : rows)
        codes << row.*code;
    return codes;
}

// Each kind has its own product table; asProduct() brings their rows to one type, so that the
// choice of goods need not know which table a product came from.
std::vector<Product> productsInUse(int soort)
{
    std::vector<Product> products;
    for (const Row& row : Cursor(productTable(soort))) {
        if (const Product product = asProduct(row); !product.av_buiten_gebruik)
            products.push_back(product);
    }
    return products;
}

// Rounds to the nearest scale division: 32,467 kg is 1,623.35 divisions, which becomes 1,623 and
// so 32,460 kg.
Weight weightAt(DateTime moment, Decimal kg)
{
    return {(kg / scaleDivision).rounded() * scaleDivision, moment.date(), moment.timeText()};
}

class Traffic {
public:
    // Incoming products are enough, because chooseGoods() falls back on them whenever another kind
    // has no product or too little stock.
    bool isPossible() const { return !m_vehicles.empty() && !m_products[Soort::Aanvoer - 1].empty(); }

    void addDay(Date day)
    {
        if (day.dayOfWeek() == Qt::Sunday)
            return;
        // Arrivals stop an hour before the last busy moment. A second weighing follows within 25
        // minutes, so these passages are over at least 35 minutes before that moment, ahead of the
        // open trucks, which arrive 27 minutes before it at the earliest. For a day after the last
        // busy one, this falls before opening and nothing is added.
        const DateTime closing = std::min(closingOf(day), m_lastBusy - 1h);
        std::map<QString, DateTime> lastSeen;
        for (DateTime arrival = openingOf(day) + minutes(0, 20); arrival < closing;
             arrival = arrival + minutes(3, 28)) {
            const Tarra vehicle = favourite(m_vehicles);
            // A vehicle not yet seen today gets an empty time here, which the test below accepts.
            // A vehicle that is back too soon is skipped without a replacement, and the next
            // arrival is drawn as usual.
            DateTime& last = lastSeen[vehicle.tar_nrplaat];
            if (last.isEmpty() || arrival - last > shortestRoundTrip) {
                last = arrival;
                addPassage(vehicle, arrival, true);
            }
        }
    }

    /// The last of the list, which come least, are still on the site: they came shortly before it was last busy.
    void addOpenWeighings()
    {
        // With three or more vehicles, the third from the end arrives 27 minutes before the last
        // busy moment, the next 18 and the last 9. All three fall after opening, because that
        // moment is at least half an hour past it.
        for (size_t left = std::min(trucksOnSite, m_vehicles.size()); left > 0; --left)
            addPassage(m_vehicles[m_vehicles.size() - left], m_lastBusy - 9min * left, false);
    }

private:
    /// The site is open from seven to five, and on Saturday until noon.
    static DateTime openingOf(Date day) { return DateTime(day, 7); }
    static DateTime closingOf(Date day) { return DateTime(day, day.dayOfWeek() == Qt::Saturday ? 12 : 17); }

    /// Now, while the site has been open for half an hour; otherwise the last closing time before it, so that a demo
    /// made on a Sunday or at night finds no truck that came while the site was shut.
    static DateTime lastBusyMoment()
    {
        // The loop needs no end condition, since some earlier working day has always opened. On a
        // Monday at 07:10 it passes over Monday and Sunday and gives Saturday 12:00; on a
        // Wednesday at 20:00 it gives that day's 17:00.
        const DateTime current = now();
        for (Date day = current.date();; day = day - 1) {
            if (day.dayOfWeek() != Qt::Sunday && current >= openingOf(day) + 30min)
                return std::min(current, closingOf(day));
        }
    }

    // Both ends are included; bounded() leaves out its upper limit, hence the 1.
    int between(int low, int high) { return m_random.bounded(low, high + 1); }
    std::chrono::seconds minutes(int low, int high) { return std::chrono::seconds(between(low * 60, high * 60)); }

    /// Any item, the first ones more often than the last.
    template <typename List>
    List::value_type favourite(const List& list)
    {
        // Takes the lower of two even draws. Of three items the first comes up 5 times in 9, the
        // second 3 and the third 1. An empty list gives a default value, which callers must be
        // able to handle.
        const int last = static_cast<int>(list.size()) - 1;
        const int one = last < 0 ? 0 : between(0, last);
        return last < 0 ? typename List::value_type() : list[std::min(one, between(0, last))];
    }

    void addPassage(const Tarra& vehicle, DateTime arrival, bool leaves)
    {
        // The tare differs a little on each visit, by up to 160 kg either way.
        const Decimal tare = (vehicle.tar_gewicht.isZero() ? usualTare : vehicle.tar_gewicht) + between(-160, 160);
        // Without a known maximum, the gross limit is two and a half times the tare, up to the
        // legal gross. A tare of 14,000 kg gives a limit of 35,000 kg and so room for 21,000 kg,
        // of which 45 to 98.5 percent is loaded: 9,450 to 20,685 kg.
        const Decimal room =
            (vehicle.tar_maxbrut.isZero() ? std::min(tare * 5 / 2, Decimal(legalGross)) : vehicle.tar_maxbrut) - tare;
        const Decimal load = room * between(450, 985) / 1000;

        Weeg wg;
        startWeighing(wg);
        wg.wg_datum = arrival.date();
        wg.wg_weegbrug = "1";
        wg.wg_nrplaat = vehicle.tar_nrplaat;
        wg.wg_instprt = standardPrintSetting();
        // Must come before chooseParty(), which reads the kind and the product.
        chooseGoods(wg, load);
        chooseParty(wg, vehicle);
        setPrt(wg.wg_instprt, wg);
        fillNames(wg);
        fillSiteNames(wg);

        // Only outgoing goods arrive empty. With a tare of 14,000 kg and a load of 12,000 kg, an
        // outgoing truck weighs 14,000 and then 26,000 kg, and the other kinds the reverse.
        const bool comesLoaded = wg.wg_soort != Soort::Afvoer;
        recordWeight(wg, WeegType::First, WeightPart::A, weightAt(arrival, comesLoaded ? tare + load : tare));
        if (leaves) {
            wg.wg_type = WeegType::Second;
            recordWeight(wg, WeegType::Second, WeightPart::A,
                         weightAt(arrival + minutes(6, 25), comesLoaded ? tare : tare + load));
            // Converted from the load before rounding to the scale division: 20,000 kg gives 12.5
            // m3.
            if (wg.wg_eh == PriceUnit::CubicMetre)
                wg.wg_gwm3 = (load / kgPerM3).rounded(1);
        }
        completeWeighing(wg);
        storeWeighing(wg);
    }

    /// Nothing leaves that its silo does not hold.
    void chooseGoods(Weeg& wg, Decimal load)
    {
        // Out of 100 passages, about 56 are incoming, 38 outgoing, 2 internal and 4 for third
        // parties, before the fallback below adds to the incoming ones.
        const int draw = between(1, 100);
        wg.wg_soort = draw <= 56   ? Soort::Aanvoer
                      : draw <= 94 ? Soort::Afvoer
                      : draw <= 96 ? Soort::Intern
                                   : Soort::Derden;
        Product product = favourite(m_products[wg.wg_soort - 1]);
        const auto silo = wg.wg_soort == Soort::Afvoer ? find(Silo::code, product.av_silo) : std::nullopt;
        // Each of the two weights can round by 10 kg, so the net weight can exceed the load by 20
        // kg; the margin of 40 kg covers that. A product without a silo is not limited by stock.
        if (product.av_code.isEmpty() || (silo && silo->sl_voorr < load + 2 * scaleDivision)) {
            wg.wg_soort = Soort::Aanvoer;
            product = favourite(m_products[wg.wg_soort - 1]);
        }
        wg.wg_prod = product.av_code;
    }

    void chooseSoilProject(Weeg& wg, std::optional<Party> party)
    {
        // One project is drawn, and kept only when its product for this direction is the one
        // already chosen; otherwise the weighing goes without a project.
        const Grond project = favourite(m_projects);
        if ((wg.wg_soort == Soort::Aanvoer && project.gr_praanv == wg.wg_prod) ||
            (wg.wg_soort == Soort::Afvoer && project.gr_prafv == wg.wg_prod)) {
            wg.wg_grond = project.gr_code;
            wg.wg_grwerf = project.gr_oms;
            takeSoilProject(wg, project, party);
        }
    }

    void chooseParty(Weeg& wg, const Tarra& vehicle)
    {
        const std::optional<Party> party = wg.wg_soort == Soort::Intern ? std::nullopt : partyOf(wg.wg_soort);
        // The project and the vehicle's defaults go first, and the random choices below fill only
        // what they left empty.
        chooseSoilProject(wg, party);
        takeVehicleDefaults(wg, vehicle, party);
        if (party == Party::Supplier && wg.wg_lev.isEmpty())
            wg.wg_lev = favourite(m_suppliers);
        if (party == Party::Customer && wg.wg_klt.isEmpty())
            wg.wg_klt = favourite(m_customers);

        // A customer's own sites go before the general list, which serves when the customer has
        // none.
        const auto site = [this](const QStringList& own, const QStringList& all) {
            return favourite(own.isEmpty() ? all : own);
        };
        if (siteRoleOf(wg.wg_soort) == SiteRole::Origin && wg.wg_herkomst.isEmpty())
            wg.wg_herkomst = site(
                codesOf(Cursor(Klant_herkomst::code).range(wg.wg_klt), &Klant_herkomst::kh_herkomst_code), m_origins);
        if (siteRoleOf(wg.wg_soort) == SiteRole::Destination && wg.wg_bestem.isEmpty())
            wg.wg_bestem =
                site(codesOf(Cursor(Klant_bestemming::code).range(wg.wg_klt), &Klant_bestemming::kb_bestemming_code),
                     m_destinations);
        // Comes last, because the price query is made from the completed customer, product and
        // site.
        if (party == Party::Customer)
            priceWeighing(wg, priceQueryOf(wg).site);
    }

    QRandomGenerator m_random{2026}; ///< seeded, so that every demo tells the same story
    // Fixed once, so that all days and the open trucks are measured against the same moment,
    // however long the run takes.
    const DateTime m_lastBusy = lastBusyMoment();
    // The order of this list decides how often a vehicle comes, through favourite().
    const std::vector<Tarra> m_vehicles = Cursor<Tarra>().all();
    // Indexed by kind minus 1, so the order here must follow the values of Soort.
    const std::array<std::vector<Product>, 4> m_products{productsInUse(Soort::Aanvoer), productsInUse(Soort::Afvoer),
                                                         productsInUse(Soort::Intern), productsInUse(Soort::Derden)};
    const QStringList m_customers =
        codesOf(Cursor<Klpx>().where(col(&Klpx::kl_klstatus).in({PartyStatus::Ordinary, ""})), &Klpx::kl_cod);
    const std::vector<Grond> m_projects = Cursor(Grond::code_act).all();
    const QStringList m_suppliers = codesOf(Cursor<Lvpx>(), &Lvpx::lv_cod);
    const QStringList m_origins = codesOf(Cursor<Herkomst>(), &Herkomst::hk_code);
    const QStringList m_destinations = codesOf(Cursor<Bestem>(), &Bestem::bs_code);
};

} // namespace

void addDemoWeighings(int days)
{
    Traffic traffic;
    if (!traffic.isPossible())
        return;
    transaction([&] {
        // Both ends count: 91 days back and today make 92 dates, less the Sundays.
        for (int ago = days; ago >= 0; --ago)
            traffic.addDay(today() - ago);
        traffic.addOpenWeighings();
    });
}

} // namespace quendral
