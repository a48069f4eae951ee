/*
 * Shows one currency at a time with its exchange rates in a grid, and registers that form for the
 * currency table. A refresh reads the stored rates into `m_rates`, which feeds the grid and
 * decides whether the delete button is enabled. The two rate buttons never edit that vector: they
 * change the table and then call refreshform(), so what is shown comes from the database again.
 */
#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "masterdata/codes/codes.h"
#include "masterdata/codes/rate_dialog.h"
#include "platform/db/data.h"
#include "schema/koersen.h"
#include "schema/mntpx.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

/// "Munten": the currencies (munten) and their rates against the euro. A rate is added or deleted at once, apart from
/// the currency's own edit, which neither keeps nor restores it.
class tmqbasis_munten final : public tmqdataform {
public:
    tmqbasis_munten()
        : tmqdataform("Munten", Mntpx::lookup,
                      {.rights = {.allowdelete = false}, .numbering = {.allowkeyinput = false}})
    {
    }

private:
    Mntpx& r = bind<Mntpx>();
    std::vector<Koersen> m_rates;
    // Filled in by `.as(m_grid)` when the layout is built, and null before that.
    tmqbrowse* m_grid = nullptr;

    Layout layout() override
    {
        const auto hasRate = [this] { return !m_rates.empty(); };
        return Column{masterKey(r.mt_cod),
                      Pages{Page{"Algemeen", field("Muntcode", r.mt_munt), field("Muntnaam", r.mt_oms),
                                 grid(m_rates, {column(&Koersen::ks_dat), column("Koers tov Eur", &Koersen::ks_coef2)})
                                     .named("grdKoersen")
                                     .as(m_grid)
                                     .lines(6),
                                 Buttons{button("Koers Toevoegen", [this] { addRate(); })
                                             .named("btKoersToevoegen")
                                             .always()
                                             .tabStop(false),
                                         button("Koers Schrappen", [this] { removeRate(); })
                                             .named("btKoersSchrappen")
                                             .always()
                                             .tabStop(false)
                                             .enabledWhen(hasRate)}},
                            Page{"Dossier opties", label("Deze tabel heeft geen dossieropties.").tone(Tone::Muted)}}};
    }

    /// The rates of the current currency, newest first, read anew at every refresh.
    void refreshed() override
    {
        // A record that has no code yet skips the cursor, which leaves an empty list and so no
        // rates on show.
        std::vector<Koersen> rates;
        if (!r.mt_cod.isEmpty())
            for (const Koersen& ks : Cursor(Koersen::mntdat).where(col(&Koersen::ks_munt) == r.mt_cod))
                rates.push_back(ks);
        std::ranges::sort(rates, [](const Koersen& a, const Koersen& b) { return a.ks_dat > b.ks_dat; });
        const bool changed = rates.size() != m_rates.size() ||
                             !std::ranges::equal(rates, m_rates, [](const Koersen& a, const Koersen& b) {
                                 return a.ks_dat == b.ks_dat && a.ks_coef2 == b.ks_coef2;
                             });
        if (!changed)
            return;
        m_rates = std::move(rates);
        m_grid->refreshgrid();
    }

    void addRate()
    {
        // The form is refreshed only when addExchangeRate() returns true; without a currency code
        // it is not called, since a rate is stored under that code.
        if (!r.mt_cod.isEmpty() && addExchangeRate(r.mt_cod, r.mt_munt))
            refreshform();
    }

    void removeRate()
    {
        // With no row selected the `||` stops before the question is put, and any answer other
        // than Yes keeps the rate.
        auto rate = m_grid->current<Koersen>();
        if (!rate ||
            Dsp_Message(translated("Wenst u zeker deze koers te schrappen?"), MessageKind::Question) != Answer::Yes)
            return;
        remove(*rate);
        refreshform();
    }
};

} // namespace

void registerCurrencies()
{
    // The form's name is taken from the lookup itself, so the two cannot come to differ.
    registerForm<tmqbasis_munten>(Mntpx::lookup.dataform());
}

} // namespace quendral
