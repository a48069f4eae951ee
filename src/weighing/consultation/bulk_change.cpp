/*
 * Applies one set of changes to many weighings in two passes: gather() notes row ids and kinds,
 * then walk() fetches each weighing anew by its id, changes it, locks it and stores it. Between
 * the passes the user confirms a product change and a reprint; a refusal drops that part and the
 * rest goes on. Weighings in use are skipped and named at the end. Cancelling the second pass
 * keeps what was already stored.
 */
#include "weighing/consultation/bulk_change.h"

#include "lib/interaction/messages.h"
#include "lib/interaction/progress.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "platform/db/lookup.h"
#include "schema/bestem.h"
#include "schema/codes/weighing.h"
#include "schema/grond.h"
#include "schema/herkomst.h"
#include "schema/klpx.h"
#include "schema/weeg.h"
#include "weighing/rules/products/product.h"
#include "weighing/rules/tickets/print_settings.h"

#include <set>

namespace quendral {
namespace {

/// More would not fit in a message box.
constexpr int mostNamed = 100;

/// Taken before anything changes, since a change can move a weighing within the list or out of it.
struct Listed {
    std::vector<RowId> rows;
    std::set<int> kinds;
};

// Yields nothing when the walk was broken off, so a partial list is never taken for the whole
// selection. Nothing has been changed by then, and the caller stops without a message.
std::optional<Listed> gather(const TableCursor& cursor)
{
    Listed listed;
    Progress progress(translated("even geduld, bezig met aanpassen..."));
    // The selection may be one that no index serves, over all years: the database looks for it beside the lanes.
    const bool complete =
        Cursor<Row>(cursor).walkAside([&progress] { return progress.step(); },
                                      [&](const Row& wg) {
                                          listed.rows.push_back(wg.rowId());
                                          listed.kinds.insert(wg.get(fieldOf(&Weeg::wg_soort)).integer());
                                      });
    if (!complete)
        return std::nullopt;
    return listed;
}

// A product is looked up by kind and code together, so a selection of mixed kinds is refused
// before the question is put.
bool mayChangeProduct(const QString& code, const Listed& listed)
{
    if (listed.kinds.size() > 1) {
        Dsp_Message(translated("Meerdere weegsoorten geselecteerd, kan produkt niet aanpassen"), MessageKind::Error);
        return false;
    }
    if (!confirm(listed.rows.size() == 1
                     ? translated("1 weging aanpassen naar produkt %1 ?").arg(code)
                     : translated("%1 wegingen aanpassen naar produkt %2 ?").arg(listed.rows.size()).arg(code)))
        return false;
    // Exactly one kind is left here: more were refused above, and the caller asks only for a list
    // that is not empty. With no rows, begin() could not be dereferenced.
    const bool isKnown = findProduct(*listed.kinds.begin(), code).has_value();
    if (!isKnown)
        Dsp_Message(translated("Produkt niet gevonden"), MessageKind::Error);
    return isKnown;
}

bool mayReprint(const QString& setting, const Listed& listed)
{
    if (!setting.isEmpty())
        return confirm(listed.rows.size() == 1 ? translated("1 weging herafdrukken ?")
                                               : translated("%1 wegingen herafdrukken ?").arg(listed.rows.size()));
    Dsp_Message(translated("Layout niet ingesteld voor herafdruk"));
    return false;
}

// Works on the weighing in memory only; store() decides afterwards whether anything has to be
// written.
void changeFields(Weeg& wg, const BulkChange& change)
{
    const auto flag = [](BulkChange::Flag choice, bool& field) {
        if (choice != BulkChange::Flag::Keep)
            field = choice == BulkChange::Flag::Set;
    };
    // Code and name are replaced together, as the weighing keeps both. A code that the lookup does
    // not find is still stored, with the description that a blank row of that table gives.
    const auto code = [](BulkChange::Code choice, const QString& to, const Lookup& lookup, QString& field,
                         QString& name) {
        if (choice == BulkChange::Code::Change) {
            field = to;
            name = lookup.descriptionOf(lookup.mainindex.find(to).value_or(Row(lookup.table())));
        }
    };
    flag(change.sel_status_geexporteerd, wg.wg_transfer);
    flag(change.sel_status_gefactureerd, wg.wg_gefact);
    code(change.sel_klant, change.sel_klantcode, Klpx::lookup, wg.wg_klt, wg.wg_klnam);
    // In a mixed selection one run can set both: incoming weighings take the new origin, outgoing
    // ones the new destination, and other kinds keep what they have.
    if (wg.wg_soort == Soort::Aanvoer)
        code(change.sel_herkomst, change.sel_herkomstcode, Herkomst::lookup, wg.wg_herkomst, wg.wg_hkwerf);
    if (wg.wg_soort == Soort::Afvoer)
        code(change.sel_bestemming, change.sel_bestemmingcode, Bestem::lookup, wg.wg_bestem, wg.wg_bswerf);
    code(change.sel_grond, change.sel_grondcode, Grond::lookup, wg.wg_grond, wg.wg_grwerf);
    if (!change.sel_produkt.isEmpty()) {
        wg.wg_prod = change.sel_produkt;
        // Follows the assignment of the code, so that productOf() is given the weighing with its
        // new product.
        wg.wg_prnam = productOf(wg).av_oms;
    }
}

/// False, with the weighing as it was, when someone else has it.
bool store(Weeg& wg, const BulkChange& change)
{
    changeFields(wg, change);
    // A weighing that already has the wanted values needs no lock, and so is not reported as
    // skipped even when someone else has it.
    if (!wg.isChanged())
        return true;
    // Held until the return, so it covers the update.
    const std::optional<Lock> lock = Lock::tryTake(wg);
    if (lock)
        update(wg, OnConflict::Overwrite);
    else
        wg.revertChanges();
    return lock.has_value();
}

void reportSkipped(const QStringList& numbers)
{
    // With 130 numbers the first 100 are named, followed by ", ..."; with exactly 100 all are
    // named and nothing follows.
    const QString named = numbers.mid(0, mostNamed).join(", ") + (numbers.size() > mostNamed ? ", ..." : "");
    Dsp_Message((numbers.size() == 1
                     ? translated("1 weging is in gebruik en werd niet aangepast:")
                     : translated("%1 wegingen zijn in gebruik en werden niet aangepast:").arg(numbers.size())) +
                    '\n' + named,
                MessageKind::Warning);
}

/// Says how many weighings it came to, and notes those that were in use.
size_t walk(const Listed& listed, const BulkChange& change, QStringList& skipped)
{
    Progress progress(translated("even geduld, bezig met aanpassen..."), static_cast<qint64>(listed.rows.size()));
    size_t done = 0;
    // `done` counts positions in the list, including weighings that were skipped or are gone. If
    // the fourth step of 10 is cancelled, the loop ends with 3, and the caller reports 3 of 10.
    for (; done < listed.rows.size() && progress.step(); ++done) {
        // A weighing deleted since gather() gives nothing here and is passed over.
        std::optional<Weeg> wg = findById<Weeg>(listed.rows[done]);
        if (wg && !store(*wg, change))
            skipped << (wg->wg_nr.isEmpty() ? wg->wg_code : wg->wg_nr);
        // Does not depend on store(): a weighing that was in use is printed too, with its fields
        // as they were before the change.
        if (wg && change.sel_afdrukken)
            prtTickets(change.sel_printersetup, *wg, {.indicator = 1, .type = WeegType::Second, .reprint = true});
    }
    return done;
}

} // namespace

// `change` is a copy, so refused parts can be struck from it without altering the caller's.
void applyBulkChange(BulkChange change, const TableCursor& rows)
{
    const std::optional<Listed> listed = gather(rows);
    if (!listed)
        return;
    // An empty list raises no questions; walk() then does nothing and the notice of completion is
    // shown.
    if (!listed->rows.empty()) {
        if (!change.sel_produkt.isEmpty() && !mayChangeProduct(change.sel_produkt, *listed))
            change.sel_produkt.clear();
        change.sel_afdrukken = change.sel_afdrukken && mayReprint(change.sel_printersetup, *listed);
    }
    QStringList skipped;
    const size_t done = walk(*listed, change, skipped);
    if (!skipped.isEmpty())
        reportSkipped(skipped);
    // A cancelled run can give two messages, this one and that of the skipped weighings. The
    // notice of completion needs a full run with none skipped.
    if (done < listed->rows.size())
        Dsp_Message(translated("Afgebroken na %1 van de %2 wegingen").arg(done).arg(listed->rows.size()),
                    MessageKind::Warning);
    else if (skipped.isEmpty())
        showNotice(translated("aanpassing voltooid"));
}

} // namespace quendral
