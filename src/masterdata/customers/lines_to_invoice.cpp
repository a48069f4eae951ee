/*
 * Builds the page with two lists side by side, the containers a customer rents and the fixed
 * lines, both tied to the same customer code. The constructor sets the rules for lines in each
 * list, and page() then builds the grids and the entry fields on top of them. The flag for the
 * older form decides which columns and fields of the fixed lines exist.
 */
#include "masterdata/customers/lines_to_invoice.h"
#include "schema/containers.h"
#include "schema/grond.h"
#include "schema/produkt.h"

#include "masterdata/copied_name.h"
#include "platform/base/clock.h"
#include "ui/data_forms.h"
#include "weighing/rules/dispatch.h"

namespace quendral {
namespace {

using Container = Klant_containers;
using FixedLine = Klant_factuur_lijnen;

constexpr int codeRoom = 11;
constexpr int descriptionRoom = 18;
constexpr int descriptionFieldRoom = 36;

/// A code whose description is proposed in a field of the line, where the user can change it.
tmqkeyinput& proposing(tmqkeyinput& code, QString& description)
{
    // The code field leaves out its own description, because the name goes into the separate field
    // of the line, which is stored with it.
    return copyingName(code.withoutDescription(), description);
}

} // namespace

LinesToInvoice::LinesToInvoice(tmqform& form, QString& customer, bool isOlder)
    : ControlFactory(form),
      m_isOlder(isOlder),
      m_containers(&Container::kc_klant, customer),
      m_fixed(&FixedLine::kf_klant, customer)
{
    m_containers.setkey([](Container& kc) { kc.kc_geplaatst = today(); });
    // A line counts as empty only when code and description are both missing, so a container with
    // just a typed description is not taken for an empty one.
    m_containers.lastlinefilter(
        [](const Container& kc) { return kc.kc_code.isEmpty() && kc.kc_omschrijving.isEmpty(); });
    m_fixed.setkey([](FixedLine& kf) { kf.kf_aangemaakt_datum = today(); });
    m_fixed.lastlinefilter([](const FixedLine& kf) { return kf.kf_prod.isEmpty() && kf.kf_omschrijving.isEmpty(); });
}

Layout LinesToInvoice::page()
{
    return Page{"$_term.tefactureren", Columns{containers(), fixedLines()}};
}

Layout LinesToInvoice::containers()
{
    // The fields are tied to the members of this one object, so it has to be a reference: with a
    // copy, typing would not reach the list.
    Container& kc = *m_containers;
    const Column fields{
        proposing(key("$_term.container", kc.kc_code, Containers::lookup), kc.kc_omschrijving),
        field("$_term.omschrijving", kc.kc_omschrijving).width(descriptionFieldRoom),
        Across{field("$_term.aantal", kc.kc_aantal), field("$_term.huur", kc.kc_huur)},
        field("$_term.geplaatst", kc.kc_geplaatst),
        field("$_term.afgehaald", kc.kc_afgehaald),
        field("$_term.gefactureerd", kc.kc_facturatie),
    };
    return detail(m_containers,
                  {column("$_term.container", &Container::kc_code).width(codeRoom),
                   column("$_term.omschrijving", &Container::kc_omschrijving).width(descriptionRoom),
                   column("$_term.aantal", &Container::kc_aantal), column("$_term.huur", &Container::kc_huur),
                   column("$_term.geplaatst", &Container::kc_geplaatst),
                   column("$_term.afgehaald", &Container::kc_afgehaald)},
                  fields)
        .titled("$_term.containers");
}

Layout LinesToInvoice::fixedLines()
{
    // As with the containers, the fields work directly on the object that the list hands out.
    FixedLine& kf = *m_fixed;
    const Column fields{
        proposing(key("$_term.produkt", kf.kf_prod, Produkt::lookup), kf.kf_omschrijving),
        field("$_term.omschrijving", kf.kf_omschrijving).width(descriptionFieldRoom),
        Across{field("$_term.aantal", kf.kf_aantal), field("$_term.prijs", kf.kf_prijs)},
        Across{field("$_term.aangemaakt", kf.kf_aangemaakt_datum), check("Herhalen ?", kf.kf_herhaald)},
        field("$_term.gefactureerd", kf.kf_gefactureerd_datum),
        key("$_term.grond", kf.kf_grond, Grond::lookup).dataform(QernaGrond(true)).onlyIf(!m_isOlder),
    };
    // The older form shows the invoicing date in the grid where the other one shows the soil
    // project. The date can be seen among the fields in both.
    return detail(m_fixed,
                  {column("$_term.produkt", &FixedLine::kf_prod).width(codeRoom),
                   column("$_term.omschrijving", &FixedLine::kf_omschrijving).width(descriptionRoom),
                   column("$_term.aantal", &FixedLine::kf_aantal), column("$_term.prijs", &FixedLine::kf_prijs),
                   column("$_term.grond", &FixedLine::kf_grond).onlyIf(!m_isOlder),
                   column("$_term.aangemaakt", &FixedLine::kf_aangemaakt_datum),
                   column("$_term.gefactureerd", &FixedLine::kf_gefactureerd_datum).onlyIf(m_isOlder)},
                  fields)
        .titled("$_term.tefactureren");
}

} // namespace quendral
