// The record card: reading, changing and saving.

#include "weighing/card/tmqweegfiche.h"

#include "lib/appl/appl.h"
#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "schema/codes/weighing.h"
#include "schema/info4.h"
#include "schema/klpx.h"
#include "schema/produkt_selecties.h"
#include "weighing/card/recalculation.h"
#include "weighing/form_names.h"
#include "weighing/inputs/kind_inputs.h"
#include "weighing/rules/passage/defaults.h"
#include "weighing/rules/passage/numbering.h"
#include "weighing/rules/passage/weights.h"
#include "weighing/rules/products/product.h"

namespace quendral {
namespace {

// initvalues() draws the number from this counter and beforeundo() gives it back, so both must use
// the same one.
constexpr auto numberCounterOfCard = "WEG";

} // namespace

tmqweegfiche::tmqweegfiche()
    : tmqdataform("Weeg fiche", Weeg::lookup,
                  {.windowing = {.windowName = forms::weeg_fiche.name()},
                   .searching = {.navindex = &*Weeg::nr2},
                   .numbering = {.allowkeyinput = false, .bestandscode_no_update = true},
                   .actions = {.firstfieldfocus = "dtOpmaak"},
                   .direct_search = {.enable = true, .index = &*Weeg::nr, .nullleadpos = 6}})
{
    addAction("$ACTIES.VEDIZIZU", [this] { nvimportexport("VEDIZIZU"); });
    addAction("$ACTIES.REGISTER", [this] { nvimportexport("REGISTER"); });
}

void tmqweegfiche::record_selected()
{
    // Only partyChanged() raises this warning, so it is lowered here, or it would carry over from
    // the record shown before.
    m_warnsOfBadPayer = false;
    // The record's own kind is passed, so set_weegsoort() sees no change and empties nothing: it
    // just points the party and product keys at the right tables.
    set_weegsoort(r.wg_soort);
    set_produkt_selecties();
}

/// A code that is taken would open that weighing in place of a new one.
void tmqweegfiche::setkey()
{
    if (exists(Weeg::code, r.wg_code))
        r.wg_code = newWeighingCode();
}

void tmqweegfiche::initvalues()
{
    startWeighing(r);
    r.wg_afd.clear();
    r.wg_wg1adat = r.wg_wg2adat = r.wg_datum;
    r.wg_wg1auur = r.wg_wg2auur = Weight::takenNow(0).time;
    r.wg_nr = weegnummer_nieuw(numberCounterOfCard);
    r.wg_printer = sysvar.prtman;
    r.wg_layout = sysvar.lyman;
    r.wg_aanttick = 1;
    r.wg_tick1 = sysvar.tick1;
    r.wg_tick2 = sysvar.tick2;
    r.wg_firma = 1;
    // This also keeps the weights open to correction after the first save, through
    // weightMayChange().
    r.wg_manueel = true;
}

bool tmqweegfiche::beforesave()
{
    // The inputs on weightsPage() have no change handler, so this is where typed weights reach the
    // results before they are stored.
    calcgewicht();
    set_data();
    set_produkt_selecties();
    return true;
}

void tmqweegfiche::beforeundo()
{
    // Only a record that is being created returns its number; a stored one still uses it when an
    // edit is undone.
    if (creatie() && !r.wg_nr.isEmpty())
        NieuwReturn(numberCounterOfCard, r.wg_nr.toLongLong());
}

void tmqweegfiche::set_weegsoort(int soort)
{
    if (!isKind(soort))
        return;
    // The exchange writes the new kind and yields the old one, so set_weegsoort_init() already
    // sees the new kind. From 2 to 2 it is not called, and the typed inputs stay.
    if (std::exchange(r.wg_soort, soort) != soort)
        set_weegsoort_init();
    if (const std::optional<Party> party = partyOf(soort)) {
        input_klantleverancier = party;
        pointAtParty(*keyKlantLeverancier, *party, r);
    }
    // Both key pointers are filled by dataPage(), so the layout must have been built before this
    // method runs.
    keyProdukt->setLookup(productLookup(soort));
    set_weegsoort_user(soort);
}

void tmqweegfiche::set_weegsoort_init()
{
    // This card has no input with which the soil project could be put back.
    const QString soilProject = r.wg_grond;
    clearKindInputs(r);
    r.wg_grond = soilProject;
    r.wg_prijs = 0;
    r.wg_eh.clear();
    m_warnsOfBadPayer = false;
}

/// Finds the captions of the product's selections; a selection without one is hidden.
void tmqweegfiche::set_produkt_selecties()
{
    const QString code = productOf(r).av_selectie;
    const auto selections = code.isEmpty() ? Produkt_selecties() : find(Produkt_selecties::code, code);
    if (!selections) {
        Dsp_Message(translated("Selectie niet gevonden : %1").arg(code), MessageKind::Error);
        return;
    }
    // The captions are numbered from 1: the first element takes ps_selectie1_oms and the fifth
    // ps_selectie5_oms. infoPage() pairs them with wg_selectie1 to wg_selectie5 in the same order.
    for (int number = 0; QString & caption : m_selectionCaptions)
        caption = selections->get(QString("ps_selectie%1_oms").arg(++number)).text().trimmed();
}

void tmqweegfiche::calcgewicht()
{
    recalculateWeights(r);
}

void tmqweegfiche::set_data()
{
    fillNames(r);
    r.wg_info4oms = find(Info4::code, r.wg_info4cod).value_or(Info4()).nf4_oms;
}

void tmqweegfiche::klant_berekenprijs()
{
    if (input_klantleverancier == Party::Customer)
        recalculatePrice(r, siteForPrice());
}

void tmqweegfiche::partyChanged()
{
    // The table is searched only while the key edits a customer; for another party the result is
    // empty, which also lowers the warning and skips the message.
    const auto customer = input_klantleverancier == Party::Customer ? find(Klpx::code, r.wg_klt) : std::nullopt;
    m_warnsOfBadPayer = customer && customer->kl_rvl1;
    refreshform();
    if (customer && !isBlank(customer->kl_weeginfo))
        Dsp_Message(customer->kl_weeginfo.trimmed(), MessageKind::Warning);
    klant_berekenprijs();
}

void tmqweegfiche::productChanged()
{
    if (const QString setting = productOf(r).av_instprt; !setting.isEmpty())
        r.wg_instprt = setting;
    // Kept to compare with afterwards: a price that goes from 12.50 to 12.50 gives no message.
    const Decimal before = r.wg_prijs;
    klant_berekenprijs();
    if (r.wg_prijs != before)
        Dsp_Message(translated("Opgelet ! Prijs werd aangepast"));
}

bool tmqweegfiche::firmChanged()
{
    if (!r.wg_klt.isEmpty() && !confirm(KiesTaal("_SYSTEEM.Klant wordt leeg gezet")))
        return false;
    r.wg_klt.clear();
    r.wg_klnam.clear();
    m_warnsOfBadPayer = false;
    return true;
}

void tmqweegfiche::deliveredChanged()
{
    followDelivery(r);
    // Last, so that a weighing that cannot be delivered does not keep the delivered price.
    klant_berekenprijs();
}

WeighingState tmqweegfiche::storedState() const
{
    // Export outranks the status. Stored values are read instead of r's current ones, so a box
    // that is ticked but not yet saved does not change the state.
    if (r.getStored(fieldOf(&Weeg::wg_transfer)).logical())
        return WeighingState::Exported;
    const bool isOpen = r.isNew() || r.getStored(fieldOf(&Weeg::wg_status)).text() == WeegStatus::Open;
    return isOpen ? WeighingState::Open : WeighingState::Complete;
}

} // namespace quendral
