#include "weighing/dialogs/unprinted_tickets.h"

#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "schema/tktspool.h"
#include "ui/forms.h"
#include "weighing/form_names.h"
#include "weighing/rules/tickets/spool.h"

namespace quendral {
namespace {

/// What the office still has to hand over: the driver left without it, or its printer never took it. A reprint takes a
/// ticket off the list once its printer has it.
class UnprintedTickets final : public tmqform {
public:
    UnprintedTickets()
        : tmqform("Niet afgedrukte tickets",
                  {.windowing = {.borderstyle_sizeable = true, .preferredSize = {1180, 480}}})
    {
    }

private:
    tmqbrowse* m_grid = nullptr;

    Layout layout() override
    {
        const auto type = [](const Tktspool& row) {
            return row.ts_type == 1   ? translated("Eerste weging")
                   : row.ts_type == 2 ? translated("Tweede weging")
                                      : translated("Voorbereiding");
        };
        return Column{grid(Cursor(Tktspool::status).range(SpoolState::Unprinted),
                           {column(&Tktspool::ts_aangemaakt).width(20), column(&Tktspool::ts_nrplaat).width(12),
                            column(&Tktspool::ts_wgnr), column("Type", type).width(18), column(&Tktspool::ts_printer),
                            column(&Tktspool::ts_aantal), column(&Tktspool::ts_melding).width(48)})
                          .as(m_grid)
                          .named("tickets")
                          .lines(14)
                          .onChosen([this] { reprint(); }),
                      Buttons{button("Herdrukken", [this] { reprint(); })
                                  .icon("document-print")
                                  .named("btHerdrukken")
                                  .enabledWhen([this] { return m_grid->hasRow(); }),
                              button("$_term.afsluiten", [this] { nvexit(); }).cancels()}};
    }

    void reprint()
    {
        const auto row = m_grid->current<Tktspool>();
        if (!row)
            return;
        const Job job = reprintUnprinted(*row);
        if (job.isDone() && !job.succeeded())
            return;
        showNotice(translated("Het ticket van %1 wordt afgedrukt").arg(row->ts_nrplaat));
        m_grid->refreshgrid();
    }
};

} // namespace

void registerUnprintedTickets()
{
    registerForm<UnprintedTickets>(forms::niet_afgedrukte_tickets);
}

} // namespace quendral
