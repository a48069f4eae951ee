/*
 * Describes the two site tables through their field definitions and copies a site from one table
 * to the other. `kindOf` turns the members of a record type into such definitions, so that
 * `copySite` can handle both directions with generic rows. The copy relies on `address()` listing
 * the fields of both kinds in the same order.
 */
#include "masterdata/sites/site_kind.h"

#include "lib/numbering/counters.h"
#include "masterdata/form_names.h"
#include "platform/db/data.h"
#include "platform/db/lookup.h"
#include "schema/bestem.h"
#include "schema/herkomst.h"

namespace quendral {

namespace {

// The compiler refuses a member of another record type here, but not two text members that have
// changed places, so callers must keep to the order of the parameters.
template <class Site>
SiteKind kindOf(const Lookup& lookup, QString noun, const FormRef& linkSearch, QString Site::*code, QString Site::*werf,
                QString Site::*straat, QString Site::*pnr, QString Site::*wpl, QString Site::*lnd, QString Site::*info,
                bool Site::*leverancier, bool Site::*touchdisplay)
{
    return {lookup,           std::move(noun),       &fieldOf(code),         &fieldOf(werf),
            &fieldOf(straat), &fieldOf(pnr),         &fieldOf(wpl),          &fieldOf(lnd),
            &fieldOf(info),   &fieldOf(leverancier), &fieldOf(touchdisplay), linkSearch};
}

} // namespace

SiteKind origins()
{
    return kindOf(Herkomst::lookup, "herkomst", forms::herkomst_search, &Herkomst::hk_code, &Herkomst::hk_werf,
                  &Herkomst::hk_straat, &Herkomst::hk_pnr, &Herkomst::hk_wpl, &Herkomst::hk_lnd, &Herkomst::hk_info,
                  &Herkomst::hk_leverancier, &Herkomst::hk_touchdisplay);
}

SiteKind destinations()
{
    return kindOf(Bestem::lookup, "bestemming", forms::bestemming_search, &Bestem::bs_code, &Bestem::bs_werf,
                  &Bestem::bs_straat, &Bestem::bs_pnr, &Bestem::bs_wpl, &Bestem::bs_lnd, &Bestem::bs_info,
                  &Bestem::bs_leverancier, &Bestem::bs_touchdisplay);
}

void copySite(const Record& site, const SiteKind& from, const SiteKind& to)
{
    Row copy(to.lookup.table());
    const auto target = to.address();
    // Fields are paired by position: going from origin to destination, index 1 reads `hk_werf` and
    // writes `bs_werf`. `leverancier` and `touchdisplay` are not in `address()` and so are not
    // copied.
    for (size_t i = 0; const Field* field : from.address())
        copy.set(*target[i++], site.get(*field));

    const Field& code = *to.code;
    // Old weighings may still name a deleted site, so its code is not free either.
    const auto isTaken = [&](const QString& candidate) {
        return !Cursor<Row>(*to.lookup.mainindex).withDeleted().range(candidate).isEmpty();
    };
    // Testing the code, drawing another and inserting belong to one transaction, so that the code
    // chosen is stored together with the test that found it free.
    transaction([&] {
        if (isTaken(copy.get(code).text()))
            copy.set(code, drawCode(to.lookup.bestandscode, code.width, isTaken));
        insert(copy);
    });
}

} // namespace quendral
