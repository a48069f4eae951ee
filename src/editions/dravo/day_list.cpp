// The load and unload list of the yard: the weighings completed in a period, of one kind.

#include "editions/dravo/form_names.h"
#include "editions/dravo/register_dravo.h"
#include "lib/settings/sysvar.h"
#include "platform/base/clock.h"
#include "printing/print_forms.h"
#include "schema/codes/weighing.h"
#include "schema/klpx.h"
#include "schema/weeg.h"

namespace quendral {
namespace {

// Builds the list in two steps: selectie() binds the input fields to the `sel_` members, and
// rows() turns those members into a query. A new selection therefore needs a member, a field and a
// condition.
class LoadUnloadList final : public tmqmultiprint {
public:
    LoadUnloadList() : tmqmultiprint("Afdrukken laad/los lijst")
    {
        lists = {{"Laad/los lijst", "dravo_daglijst"}};
        selectionCaption = "$_term.selecties";
    }

private:
    // Both dates start at today, so the list opens on a single day.
    Date sel_datum_van = today(), sel_datum_tot = today();
    int sel_soort = Soort::Aanvoer;
    QString sel_klant;

    Layout selectie() override
    {
        return Column{Across{field("$_term.periode", sel_datum_van).named("sel_datum_van").always(),
                             field("", sel_datum_tot).named("sel_datum_tot").always()},
                      options("", sel_soort, {"$_term.Aanvoer", "$_term.Afvoer"}).named("sel_soort").always(),
                      key("Klant", sel_klant, Klpx::lookup)
                          .named("sel_klant")
                          .mask("!!!!!!")
                          .captionFrom([] { return sysvar.weeg_scherm_klant.trimmed(); })
                          .always()};
    }

    /// Completed weighings only: an open one has no date of its second weighing.
    ReportData rows() override
    {
        Cursor<Weeg> weighings = Cursor<Weeg>().where(col(&Weeg::wg_wg2adat).between(sel_datum_van, sel_datum_tot) &&
                                                      col(&Weeg::wg_soort) == sel_soort);
        // A blank customer adds no condition, so the list then covers all customers.
        if (!sel_klant.isEmpty())
            weighings.where(col(&Weeg::wg_klt) == sel_klant);
        // The left join keeps a weighing whose customer code is not in `Klpx`, with no name; an
        // inner join would drop it from the list. Sorting on the date and then the time of the
        // second weighing gives the order of completion, so 16:00 on one day comes before 08:00 on
        // the next.
        const Query listed =
            Query(weighings).leftJoin(Klpx::code, {"wg_klt"}, {"kl_nam"}).orderBy({"wg_wg2adat", "wg_wg2auur"});
        return gather(listed, "sqlWeegLadenLossen");
    }
};

} // namespace

void registerDravo()
{
    registerForm<LoadUnloadList>(forms::dravo_lijsten);
}

} // namespace quendral
