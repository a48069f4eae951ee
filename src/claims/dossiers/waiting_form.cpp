/*
 * Lists the waiting dossiers in a grid, lets the user switch the mark of a row, and takes the
 * marked ones over. Each switch is stored at once, since the takeover builds its own exchange
 * object and gets nothing from the rows held by the grid. That exchange decodes its records one by
 * one; the letter events it then holds go to the letters service in a single run, after which the
 * grid is read again.
 */
#include "claims/form_names.h"
#include "claims/platform/informex.h"
#include "claims/register_claims.h"
#include "lib/interaction/messages.h"
#include "platform/db/data.h"
#include "schema/dossiers_wacht.h"
#include "ui/forms.h"

namespace quendral {
namespace {

/// "Wachtende dossiers": the dossiers that the platform sent before anyone here knew them. Those marked are taken
/// over as dossiers, with the letters of their events.
class WaitingDossiers final : public tmqform {
public:
    WaitingDossiers() : tmqform("Wachtende dossiers", {.windowing = {.preferredSize = {820, 420}}}) {}

private:
    std::vector<Dossiers_wacht> m_rows;
    tmqbrowse* m_list = nullptr;

    Layout layout() override
    {
        return Column{
            grid(m_rows, {column("Inlezen", [](const Dossiers_wacht& row) { return Value(row.dw_read); }),
                          column("Schadedatum", [](const Dossiers_wacht& row) { return Value(row.dw_datum); }),
                          column("Lastgever", [](const Dossiers_wacht& row) { return row.dw_lnaam; }),
                          column("Nummerplaat", [](const Dossiers_wacht& row) { return row.dw_vplaat; }),
                          column("Opdrachtnummer platform",
                                 [](const Dossiers_wacht& row) { return Value(row.dw_informopdrnr); }),
                          column("Gelijkaardig dossier", [](const Dossiers_wacht& row) { return row.dw_dossier; })})
                .named("lstWachtend")
                .as(m_list)
                .lines(12)
                .onChosen([this] { toggle(); }),
            Buttons{button("Markeren", [this] { toggle(); }).named("btMarkeren").always(),
                    button("Overnemen", [this] { takeOver(); }).named("btOvernemen").always(),
                    button("Sluiten", [this] { nvexit(); }).named("btSluiten").always()}};
    }

    bool initvar() override
    {
        reload();
        return true;
    }

    void reload()
    {
        m_rows = Cursor(Dossiers_wacht::id).all();
        // The grid pointer stays null until layout() has run, so a load before that only fills the
        // rows.
        if (m_list)
            m_list->refreshgrid();
    }

    void toggle()
    {
        // With no current row, or an index beyond the rows, nothing is switched.
        const int row = m_list->currentIndex();
        if (row < 0 || row >= int(m_rows.size()))
            return;
        // A reference, not a copy: the row behind the grid and the stored row get the same new
        // mark.
        Dossiers_wacht& waiting = m_rows[size_t(row)];
        waiting.dw_read = !waiting.dw_read;
        transaction([&] { update(waiting); });
        m_list->refreshgrid();
    }

    /// Each marked dossier becomes a dossier; its waiting row goes once it is stored.
    void takeOver()
    {
        tmqinformex exchange;
        exchange.read_wacht();
        // Numbers count from one, as decodedata() receives them, while dataIn is indexed from
        // zero: number 1 is dataIn[0].
        for (int number = 1; number <= int(exchange.dataIn.size()); ++number) {
            const tmqinformexrecord& list = exchange.dataIn[size_t(number - 1)];
            if (list.type != "R")
                continue;
            // The result may be null, so it is tested before its type is read. Only a record of
            // type "S" hands its data on as the calculation; otherwise an empty text goes along.
            const tmqinformexrecord* before = exchange.getrecord(number - 1);
            const bool calculation = before && before->type == "S";
            exchange.decodedata(number, true, calculation ? before->data : QString());
        }
        exchange.Events.logWordDocs = true;
        // The service is empty until registerDossierLetters() has set it; without it, or without
        // events, no letters form opens.
        if (informexServices.letters && !exchange.Events.events.empty())
            informexServices.letters(exchange.Events, exchange);
        reload();
    }
};

} // namespace

void registerWaitingDossiers()
{
    registerForm<WaitingDossiers>(forms::dossiers_wacht);
}

} // namespace quendral
