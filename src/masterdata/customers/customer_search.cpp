#include "lib/appl/appl.h"
#include "lib/appl/code_lists.h"
#include "lib/settings/sysvar.h"
#include "masterdata/form_names.h"
#include "masterdata/parties/parties.h"
#include "masterdata/parties/party_fields.h"
#include "schema/codes/parties.h"
#include "schema/klpx.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

/// What the search offers besides the statuses themselves.
constexpr auto ordinaryAndProspects = "1";
constexpr auto allCustomers = "A";
/// The room of the customer's note below the list, in characters, and the least it makes do with.
constexpr int infoWidth = 40;
constexpr int leastInfoWidth = 14;

/// How the customers of a status are listed. The three main statuses have indexes that hold nobody else.
struct StatusView {
    const Index* byName = &*Klpx::opv;
    /// Null where the column cannot be searched.
    const Index* byCode = &*Klpx::code;
    const Index* byVatNumber = &*Klpx::btw;
    Condition where = {};
};

StatusView viewOf(const QString& status)
{
    if (status == PartyStatus::Ordinary)
        return {&*Klpx::opv2, &*Klpx::code2, &*Klpx::btw2};
    if (status == PartyStatus::Prospect)
        return {&*Klpx::opv3, nullptr, nullptr};
    if (status == PartyStatus::OutOfUse)
        return {&*Klpx::opv4, nullptr, nullptr};
    if (status == ordinaryAndProspects)
        return {.where = col(&Klpx::kl_klstatus).in({PartyStatus::Ordinary, PartyStatus::Prospect})};
    return {.where = status == allCustomers ? Condition() : col(&Klpx::kl_klstatus) == status};
}

/// The customer search (zoek: search). With `filterprospect` it lists the customers of one status at a time.
class tmqzoekklant final : public tmqbrowsesearch {
public:
    tmqzoekklant(const QString& caption, GridColumns columns, bool filterprospect)
        : tmqbrowsesearch({.caption = caption, .index = Klpx::code, .regfrm = "SRKLT", .columns = std::move(columns)}),
          m_filterprospect(filterprospect),
          m_status(!filterprospect || (appl.boek && sysvar.klanten_show_all) ? allCustomers : PartyStatus::Ordinary)
    {
    }

private:
    Layout extras() override
    {
        CodeList statuses = lists::tklstatus;
        statuses << Code{"Gewoon + Prospect", ordinaryAndProspects} << Code{"Alle klanten", allCustomers};
        const auto info = [this] { return Value(browse().current<Klpx>().value_or(Klpx()).kl_rvc9); };
        return Across{statusChoice(*this, m_status, statuses).onlyIf(m_filterprospect).changed([this] {
                          orderColumns();
                          restartSearch();
                      }),
                      // On a narrow desk the note gives up room rather than make the search scroll sideways.
                      shown("Info", info).named("txtInfo").width(infoWidth).narrowsTo(leastInfoWidth).stretch()};
    }

    bool initvar() override
    {
        orderColumns();
        return tmqbrowsesearch::initvar();
    }

    void restrict(Cursor<Row>& rows) override
    {
        const StatusView view = viewOf(m_status);
        rows.where(view.where).setOrder(*view.byName);
    }

    void orderColumns()
    {
        const StatusView view = viewOf(m_status);
        searchIn(&Klpx::kl_opv, view.byName);
        searchIn(&Klpx::kl_cod, view.byCode, partyCodeWidth);
        searchIn(&Klpx::kl_nbtw, view.byVatNumber);
    }

    void searchIn(Operand field, const Index* order, int nullleadpos = 0)
    {
        const GridColumns& columns = browse().columns();
        const auto column = std::ranges::find(columns, field.field->name, &GridColumn::fieldName) - columns.begin();
        browse().setColumnSearch(static_cast<int>(column),
                                 order ? std::optional(GridColumn::Search{order, nullleadpos, {}}) : std::nullopt);
    }

    bool m_filterprospect;
    QString m_status;
};

/// Name, number, address and VAT number, with three columns that differ from search to search.
GridColumns customerColumns(GridColumn third, GridColumn fourth, GridColumn last)
{
    return {column("Opvraagnaam", &Klpx::kl_opv).order(Klpx::opv).width(textRoom),
            column("Nummer", &Klpx::kl_cod).order(Klpx::code),
            std::move(third),
            std::move(fourth),
            column(&Klpx::kl_str).width(textRoom),
            column(&Klpx::kl_wpl).width(numberRoom),
            column("BTW-Nummer", &Klpx::kl_nbtw).order(Klpx::btw).width(numberRoom),
            std::move(last)};
}

} // namespace

void registerCustomerSearch()
{
    // The columns read the customers' declaration, which the start has no need of.
    const auto telephone = [] { return column(&Klpx::kl_tel).width(numberRoom); };
    registerForm(forms::tmqzoekklant, [=] {
        const GridColumns standard = customerColumns(telephone(), column("Gsm", &Klpx::kl_gsm).width(numberRoom),
                                                     column("Laatste VK", &Klpx::kl_datv));
        return std::make_unique<tmqzoekklant>("Opzoeken klanten", standard, false);
    });
    registerForm(forms::serklt, [=] {
        const GridColumns forWeighing = customerColumns(column("Ext Klnr", &Klpx::kl_extnr).order(Klpx::extklnr),
                                                        telephone(), column("Touch", &Klpx::kl_touchdisplay));
        return std::make_unique<tmqzoekklant>("Opzoeken klanten", forWeighing, true);
    });
}

} // namespace quendral
