// The lists of the order form's actions: open orders, the production planning and the history, and the purge of
// orders that are delivered in full.

#include "invoicing/form_names.h"
#include "invoicing/orders/orders.h"
#include "invoicing/rules/order_rules.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/memory_table.h"
#include "printing/print_forms.h"
#include "schema/f_dohpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hohpx.h"
#include "schema/f_hopx.h"
#include "schema/klpx.h"
#include "ui/forms.h"

namespace quendral {
namespace {

// Rows are added by position, so the order here must match both openLineRows() and
// OrderHistoryList::rows(); a column inserted here has to be inserted in both. Descriptions are
// cut to 60 characters there to fit ol_oms.
const char* const openLineColumns = R"(
  ol_week text(7) "Week"
  ol_klt text(6) "Klant"
  ol_naam text(40) "Naam"
  ol_nr text(8) "Order"
  ol_dat date "Datum"
  ol_grc text(3) "Groep"
  ol_art text(25) "Artikel"
  ol_oms text(60) "Omschrijving"
  ol_aant decimal(14,3) "Open"
  ol_vke text(4) "Per"
  ol_nulev decimal(14,3) "Nu te leveren"
)";

// The one rule for what is still to be delivered: a line marked "J" is closed whatever its
// quantity, and a quantity of zero or less is done. The lists and the purge share it, so a change
// here also changes which orders get deleted.
bool stillOpen(const F_dopx& line)
{
    return line.do_afboekcode != "J" && line.do_aant > Decimal();
}

/// The promised week of a line, else of its order, as "2027/05"; empty when neither has one.
QString weekOf(const F_dopx& line, const F_hopx& order)
{
    // The line's year decides for both parts, so that a year and a week from different records are
    // not mixed: a line with week 12 but no year takes the order's 2027 and 5, giving "2027/05".
    // The week is padded to two digits because the planning sorts this as text, where "2027/5"
    // would come after "2027/12".
    const int year = line.do_levjj != 0 ? line.do_levjj : order.ho_levjj;
    const int week = line.do_levjj != 0 ? line.do_levww : order.ho_levww;
    return year == 0 ? QString() : QString("%1/%2").arg(year).arg(week, 2, 10, QChar(u'0'));
}

// Holds copies of the records, so the lines can be sorted and used after the cursors have moved
// on.
struct OpenLine {
    QString week;
    F_hopx order;
    F_dopx line;
};

/// The lines still to be delivered, of one customer or of all.
std::vector<OpenLine> openLines(const QString& customer)
{
    std::vector<OpenLine> open;
    // Either way the orders come by the customer index, which gives the open orders list its
    // order; rows() sorts again for the planning alone.
    auto orders = isBlank(customer) ? Cursor(F_hopx::klant) : Cursor(F_hopx::klant).prefix({customer});
    for (const F_hopx& order : orders)
        for (const F_dopx& line : Cursor(F_dopx::code).prefix({order.ho_nr}))
            if (stillOpen(line))
                open.push_back({weekOf(line, order), order, line});
    return open;
}

MemoryTable openLineRows(const std::vector<OpenLine>& lines)
{
    const MemoryTable rows("openorders", openLineColumns);
    for (const OpenLine& one : lines)
        rows.add({one.week, one.order.ho_klt, one.order.ho_naam, one.order.ho_nr, one.order.ho_dat, one.line.do_grc,
                  one.line.do_art, one.line.do_oms.left(60), one.line.do_aant, one.line.do_vke, one.line.do_nulev});
    return rows;
}

/// "Lijst open orders", by customer and order; "Productie planning", by promised week and article.
class OpenOrdersList final : public tmqmultiprint {
public:
    // One class serves two registered forms. The flag picks caption, form name and report together
    // here, and later the sorting in rows().
    explicit OpenOrdersList(bool planning)
        : tmqmultiprint(planning ? "Productie planning" : "Lijst open orders"), m_planning(planning)
    {
        rename(planning ? forms::prtordpla : forms::prtopord);
        lists = {planning ? ListKind{"Productie planning", "orders_planning"} : ListKind{"Open orders", "orders_open"}};
    }

private:
    bool m_planning;
    QString sel_klant;

    Layout selectie() override { return key("Klant", sel_klant, Klpx::lookup).named("keyKlant"); }

    ReportData rows() override
    {
        std::vector<OpenLine> lines = openLines(sel_klant);
        // The sort is stable, so lines with the same week, group and article keep the customer
        // order of openLines(). The emptiness test is needed because an empty text sorts before
        // "2027/05" and would otherwise put lines without a week first.
        if (m_planning)
            std::ranges::stable_sort(lines, [](const OpenLine& a, const OpenLine& b) {
                // Lines without a promised week come last.
                if (a.week.isEmpty() != b.week.isEmpty())
                    return b.week.isEmpty();
                return std::tie(a.week, a.line.do_grc, a.line.do_art) < std::tie(b.week, b.line.do_grc, b.line.do_art);
            });
        return ReportData(openLineRows(lines));
    }
};

/// "Historiek orders": the orders kept in the history, by customer.
class OrderHistoryList final : public tmqmultiprint {
public:
    OrderHistoryList() : tmqmultiprint("Historiek orders")
    {
        rename(forms::prtohist);
        lists = {{"Historiek orders", "orders_historiek"}};
    }

private:
    QString sel_klant;

    Layout selectie() override { return key("Klant", sel_klant, Klpx::lookup).named("keyKlant"); }

    ReportData rows() override
    {
        // Uses the columns of the open orders with other contents: the week stays empty and the
        // last column takes do_gelev. The lines are not tested with stillOpen(), so the whole
        // order is listed.
        const MemoryTable rows("orderhistory", openLineColumns);
        auto orders = isBlank(sel_klant) ? Cursor(F_hohpx::klant) : Cursor(F_hohpx::klant).prefix({sel_klant});
        for (const F_hohpx& order : orders)
            for (const F_dohpx& line : Cursor(F_dohpx::code).prefix({order.ho_nr}))
                rows.add({QString(), order.ho_klt, order.ho_naam, order.ho_nr, order.ho_dat, line.do_grc, line.do_art,
                          line.do_oms.left(60), line.do_aant, line.do_vke, line.do_gelev});
        return ReportData(rows);
    }
};

/// "Uitzuiveren": deletes the orders whose every line is delivered or closed, up to a date; with the history on they
/// go there first. One transaction.
class OrderPurge final : public tmqform {
public:
    OrderPurge() : tmqform("Uitzuiveren orders", {.windowing = {.modal = true}}) { rename(forms::cleanord); }

private:
    // The date itself is included: an order of that day is purged too. Left empty, it sets no
    // limit.
    Date sel_totdat;

    Layout layout() override
    {
        return Column{label("Orders waarvan alle lijnen geleverd of afgesloten zijn, worden geschrapt.").wrap(),
                      field("Orders tot datum", sel_totdat).named("txtTotDatum"), okCancel([this] { return purge(); })};
    }

    bool purge()
    {
        // The orders are gathered first and deleted later, so the cursor does not run over a table
        // that is being emptied, and the question can name their number.
        std::vector<F_hopx> done;
        for (const F_hopx& order : Cursor(F_hopx::code)) {
            if (!sel_totdat.isEmpty() && order.ho_dat > sel_totdat)
                continue;
            const auto lines = Cursor(F_dopx::code).prefix({order.ho_nr}).all();
            // Also true for an order without lines, as none of them is open.
            if (std::ranges::none_of(lines, stillOpen))
                done.push_back(order);
        }
        if (done.empty()) {
            Dsp_Message(translated("Er zijn geen orders om uit te zuiveren"), MessageKind::Information);
            return false;
        }
        // The singular has its own text, so the number is filled in just for two or more. Refusing
        // leaves everything as it was.
        if (!confirm(done.size() == 1 ? translated("Wenst u 1 afgewerkte order te schrappen ?")
                                      : translated("Wenst u %1 afgewerkte orders te schrappen ?").arg(done.size())))
            return false;
        transaction([&] {
            // The history copy comes first, while the lines can still be read, then the lines go
            // and then their order. A failure halfway undoes the whole run, so no order is left
            // without its lines.
            for (F_hopx& order : done) {
                if (sysvar.ordhist)
                    copyToHistory(order);
                removeAll(Cursor(F_dopx::code).prefix({order.ho_nr}));
                remove(order);
            }
        });
        return true;
    }
};

} // namespace

// The two open-order lists need a factory of their own because their constructor takes the
// planning flag; the other forms are built without arguments.
void registerOrderLists()
{
    registerForm(forms::prtopord, [] { return std::make_unique<OpenOrdersList>(false); });
    registerForm(forms::prtordpla, [] { return std::make_unique<OpenOrdersList>(true); });
    registerForm<OrderHistoryList>(forms::prtohist);
    registerForm<OrderPurge>(forms::cleanord);
}

} // namespace quendral
