/*
 * Offers a choice of lists and sort orders, gathers the rows and prints them. `Command1` fixes the
 * chosen list, calls the subclass's `rows()` and passes the result to `PrintDialog::print`, which
 * comes back to `prepare` and `letterhead` here. Cancelling or stopping while the rows are
 * gathered travels as an exception up to `Command1`. `layout` must have run before lists are
 * matched by position, as it numbers them.
 */
#include "printing/dialogs/tmqmultiprint.h"

#include "lib/appl/appl.h"
#include "lib/interaction/forms.h"
#include "lib/interaction/pacing.h"
#include "lib/interaction/progress.h"
#include "lib/settings/sysvar.h"
#include "office/form_names.h"
#include "platform/report/definition/report_files.h"
#include "printing/output/report_folders.h"
#include "ui/forms.h"

namespace quendral {
namespace {

// Thrown out of `gather` or `forEachRow` when the user cancels, and turned into a cancelled result
// in `Command1`.
struct GatheringCancelled {};

// Shows its progress for as long as it exists, and turns a refused step into an exception, so that
// the loops need no return value to check.
struct Gathering {
    void step()
    {
        if (!progress.step())
            throw GatheringCancelled();
    }

    Progress progress{translated("Gegevens verzamelen")};
};

} // namespace

tmqmultiprint::tmqmultiprint(const QString& caption) : PrintDialog(caption)
{
    output_type = static_cast<Output>(sysvar.stafdruk);
    windowing.preferredSize = {620, 300};
    // This is a field without a control, so it has to be published before a report can read it as
    // a member of `printform`.
    publish("sel_geendetail", sel_geendetail);
}

bool tmqmultiprint::Init()
{
    // Kept in the dialog because `print` clears the one in `appl`; a second print from the same
    // dialog still needs it.
    printfilter = appl.printfilter;
    return PrintDialog::Init();
}

void tmqmultiprint::unload()
{
    // Also after Cancel: the next dialog may be for another table.
    appl.printfilter.clear();
}

Layout tmqmultiprint::layout()
{
    // A subclass's fields come first, since they may read arguments that decide the lists.
    const Layout selection = selectie();
    const auto designs = [] { return appl.modifyreport; };
    return Column{
        choicesWith(Group{selectionCaption, selection}),
        outputControls().visibleWhen([this] { return !chosenList().no_output; }),
        buttons(Across{
            check("MR", m_modifyReport).named("cbxModifyReport").toolTip("Rapport wijzigen").visibleWhen(designs),
            // What automation and Word documents a list has, for the one who designs its reports.
            button("",
                   [this] {
                       runForm(forms::tmqautoexp, {name(), lijst});
                   })
                .named("btAutoExp")
                .icon("code-variable")
                .toolTip("Automation variables")
                .tabStop(false)
                .visibleWhen(designs),
            button("",
                   [this] {
                       runForm(forms::tmqautodocs, {name(), lijst});
                   })
                .named("btAutoDocs")
                .icon("x-office-document")
                .toolTip("Definitie Word rapporten")
                .tabStop(false)
                .visibleWhen(designs)}),
    };
}

Layout tmqmultiprint::choicesWith(const Layout& selection)
{
    int position = 0;
    Choices kinds;
    // By reference, since the numbers are written back into `lists`, where `chosenList` compares
    // them.
    for (ListKind& list : lists) {
        // Lists that are not offered count too, so hiding one does not shift the others: with the
        // second of three hidden, the numbers are 1 and 3.
        ++position;
        if (list.number == 0)
            list.number = position;
        if (list.offered)
            kinds.emplace_back(list.number, list.caption);
    }
    Choices sortings;
    for (const ListOrder& order : orders)
        sortings.emplace_back(order.caption);
    const Layout kind = listBox("Type lijst", lijst, kinds).named("lijst").changed([this] { listChosen(); });
    const Layout order = listBox("Afdrukvolgorde", Volgorde, sortings).named("Volgorde").onlyIf(!orders.empty());
    // A long list keeps the whole height, however many fields the chosen list has.
    constexpr size_t longList = 8;
    if (lists.size() >= longList)
        return Columns{kind, Column{order, selection}};
    return Column{Columns{kind, order}, selection};
}

std::vector<StoredProperty> tmqmultiprint::savedChoices()
{
    return {{"LIJST", lijst}, {"OUTPUT", output_type}, {"VOLGORDE", Volgorde}};
}

/// The first that is offered, when the number is of none of those.
ListKind tmqmultiprint::chosenList() const
{
    // A stored number may belong to a list that is no longer offered, hence the second search.
    // With none offered the result is an empty kind, with number 0 and no report.
    auto found =
        std::ranges::find_if(lists, [this](const ListKind& list) { return list.offered && list.number == lijst; });
    if (found == lists.end())
        found = std::ranges::find(lists, true, &ListKind::offered);
    return found == lists.end() ? ListKind() : *found;
}

Predicate tmqmultiprint::onLists(QList<int> numbers) const
{
    // The chosen list is looked up at each call, so the fields follow the user's choice.
    return [this, numbers] { return numbers.contains(chosenList().number); };
}

Query::Names tmqmultiprint::orderFields() const
{
    if (orders.empty())
        return {};
    // A position outside the list, such as 0 or 9 with three orders, falls back on the first
    // order.
    return orders[Volgorde >= 1 && Volgorde <= std::ssize(orders) ? Volgorde - 1 : 0].fields;
}

Query tmqmultiprint::query(const TableCursor& source) const
{
    Cursor<Row> passing(source);
    applyPacedFilter(passing, printfilter);
    return Query(passing).orderBy(orderFields());
}

MemoryTable tmqmultiprint::gather(const Query& query, const QString& alias)
{
    Gathering gathering;
    // The step is called from within the query, so cancelling breaks it off through the exception
    // and no table is returned.
    return query.runAside(alias, [&] { gathering.step(); });
}

void tmqmultiprint::forEachRow(const MemoryTable& gathered, const std::function<void(const Row&)>& use)
{
    Gathering gathering;
    for (const Row& row : Cursor(gathered.table())) {
        // Stepping comes first, so the row at which the user cancels is not used; the rows before
        // it have been.
        gathering.step();
        use(row);
    }
}

/// A print that `rows()` stopped after saying why.
struct PrintStopped {};

void tmqmultiprint::stopPrint()
{
    throw PrintStopped();
}

void tmqmultiprint::Command1()
{
    const ListKind list = chosenList();
    // Written back because `chosenList` may have fallen back on another list than the one asked
    // for.
    lijst = list.number;
    // Set before `rows()`, which may still replace it. A list without a report of its own leaves
    // the earlier name in place.
    if (!list.rapport.isEmpty())
        rapport = list.rapport;
    m_stopped = false;
    try {
        // `rows()` runs before `print` is entered, so when it throws, neither the print nor
        // `afterPrint` takes place.
        afterPrint(print(rows()));
    } catch (const GatheringCancelled&) {
        m_lastResult = {Printed::Cancelled};
    } catch (const PrintStopped&) {
        m_lastResult = {Printed::Cancelled};
        // Sets a deliberate stop apart from a cancel: only this one keeps the dialog open through
        // `staysOpen`.
        m_stopped = true;
    }
}

Letterhead tmqmultiprint::letterhead() const
{
    if (headerLijst)
        return Letterhead::List;
    if (printHeader2)
        return Letterhead::Header2;
    // The document code has a say only for file and mail, and only when its record exists;
    // otherwise `printHeader` decides. The two settings above go before both.
    return emailHeader().value_or(printHeader) ? Letterhead::Header : Letterhead::None;
}

bool tmqmultiprint::prepare(ReportRun& run)
{
    run.summary = summary;
    run.pagbereken = pagbereken;
    // The cursor gives way to the one record it stands on. The record must be read before the
    // cursor is dropped, and a cursor that is not on a row is first moved to its first.
    if (std::optional<Cursor<Row>>& all = run.data.rows; all && nodetail) {
        if (gotop || !all->isOnRow())
            all->first();
        run.data.record = **all;
        all.reset();
    }
    // The tick is taken off whenever it is read, so it holds for one print only, even for a user
    // who may not modify reports. After editing, false keeps `print` from sending anything.
    if (!std::exchange(m_modifyReport, false) || !appl.modifyreport)
        return true;
    editReport(run);
    return false;
}

void tmqmultiprint::editReport(const ReportRun& run)
{
    const bool hasUserCopy = !findReport(run.fileName(), {userReportFolder()}).isEmpty();
    // A copy is made only when the user's folder has none, so that earlier changes are not
    // overwritten.
    const QString userCopy = hasUserCopy ? run.path() : makeUserCopy(run.path(), userReportFolder());
    setTitle(oldcaption() + " R : " + run.fileName());
    printDesktop.design(userCopy, run.data);
}

bool tmqmultiprint::staysOpen() const
{
    // A designer can go on trying the report, and after `stopPrint` the user can correct the
    // selection.
    return appl.modifyreport || m_stopped;
}

} // namespace quendral
