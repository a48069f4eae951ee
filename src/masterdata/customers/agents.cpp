/*
 * Maintains the agents in a form with a number as key, and finds them in a search window that
 * lists one status at a time. The search keeps its status in one field, which both the row filter
 * and the count above the grid read, so changing it restarts the search.
 */
#include "masterdata/form_names.h"
#include "masterdata/parties/parties.h"
#include "masterdata/parties/party_fields.h"
#include "schema/agpx.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

/// The agents (agenten): sales representatives who look after customers on commission.
class tmqbasis_agenten final : public tmqdataform {
public:
    // The number is not typed in: key input is off, and the numbering goes by the file code AGT.
    tmqbasis_agenten()
        : tmqdataform("Agenten", Agpx::lookup, {.numbering = {.bestandscode = "AGT", .allowkeyinput = false}})
    {
    }

private:
    Agpx& r = bind<Agpx>();

    Layout layout() override
    {
        return Column{masterKey(r.ag_cod).mask("999999"),
                      Pages{Page{"&Algemeen", field(r.ag_naam).upper(), field(r.ag_straat).upper(),
                                 postnr("Postnr", r.ag_pnr, r.ag_wpl), field(r.ag_tel), field(r.ag_gsm),
                                 field(r.ag_fax), linkField("E-Mail", r.ag_email).width(addressWidth),
                                 field("Oude code", r.ag_oud), check(r.ag_buiten_gebruik).tabStop(false)},
                            Page{"Dossier &opties"}}};
    }
};

/// The agents by name, those in service or those out of it, with their number.
class tmqbasis_agent_search final : public tmqbrowsesearch {
public:
    tmqbasis_agent_search()
        : tmqbrowsesearch({.caption = "Opzoeken agent",
                           .index = Agpx::code,
                           .columns = {column(&Agpx::ag_naam).order(Agpx::naam).width(textRoom),
                                       column(&Agpx::ag_cod).nullleadpos(partyCodeWidth)}})
    {
    }

private:
    // The window opens on the agents in service. Only B is tested for, so another value also means
    // in service.
    QString m_status = "C";

    Layout aboveGrid() override
    {
        return Across{choice("Status", m_status, {{QString("C"), "Courante"}, {QString("B"), "Buiten gebruik"}})
                          .named("status")
                          .changed([this] { restartSearch(); }),
                      label([this] {
                          // Counts with the same condition as restrict, apart from the rows of the
                          // grid. The two conditions have to stay equal, or the number would not
                          // fit the list.
                          Cursor<Agpx> listed;
                          listed.where(col(&Agpx::ag_buiten_gebruik) == (m_status == "B"));
                          return translated("Aantal verkopers: ") + QString::number(listed.count());
                      }).named("aantal")};
    }

    // The comparison with B gives the value that the field must have: with C it is false, which
    // leaves the agents that are not out of use.
    void restrict(Cursor<Row>& rows) override { rows.where(col(&Agpx::ag_buiten_gebruik) == (m_status == "B")); }
};

} // namespace

void registerAgents()
{
    registerForm<tmqbasis_agenten>(forms::basis_agenten, {"000001"});
    registerForm<tmqbasis_agent_search>(forms::basis_agenten_search);
}

} // namespace quendral
