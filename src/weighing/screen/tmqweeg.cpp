// The weighing screen: opening, the kinds, keys and closing.

#include "weighing/screen/tmqweeg.h"

#include "lib/settings/sysvar.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/klpx.h"
#include "schema/tarra.h"
#include "ui/form/keys.h"
#include "ui/style/style.h"
#include "weighing/form_names.h"
#include "weighing/inputs/kind_inputs.h"
#include "weighing/rules/tickets/print_settings.h"

namespace quendral {
namespace {

// The least width, so the button may still grow with its caption.
constexpr int weighButtonWidth = 150;

} // namespace

tmqweeg::tmqweeg(QString caption)
    : tmqform(std::move(caption),
              {.windowing = {.closetoexit = true,
                             // It grows and shrinks with the kind, within the desk beside the stations.
                             .followsContents = true,
                             .windowName = forms::wegen.name(),
                             .captionWidth = 11}})
{
    changeStatus(FormStatus::Edit);
}

// Both members are set before the base Init, because layout() and initvar() read them. A parameter
// 2 of -1 gives a pick-up that runs as indicator 1; a parameter 2 of 3 gives an ordinary weighing
// on indicator 3.
bool tmqweeg::Init()
{
    afhaling_produkten = parameter(2) == pickUpIndicator;
    aanduider = afhaling_produkten ? 1 : parameter(2).integer();
    return tmqform::Init();
}

// Returns false when the stored weighing cannot be read; the keys, the focus and the timer are
// then not set up.
bool tmqweeg::initvar()
{
    showIndicator();
    if (afhaling_produkten)
        initvar_afhaling();
    prijs_tonen = sysvar.weegfiche_prijs_tonen;
    if (parameter(1).logical())
        startNew();
    else if (!openStored())
        return false;
    // Covers a plate that is in the record from the start, through parameter 4 or a stored
    // weighing. For a plate entered later, plateChanged does this.
    if (const auto vehicle = find(Tarra::code, record.wg_nrplaat))
        sel_laatste_weging_overnemen = vehicle->tar_gegevens_overnemen;

    initvar_user();
    // The conditions run from left to right: nothing is touched during a reading, and the
    // surcharge is worked out on inputs that writebuffer has accepted. The weighing counts as
    // delivered if that succeeds.
    onKey(Qt::Key_F8, [this] {
        if (!isReading() && writebuffer() && transport_toeslag_invullen(record))
            record.wg_geleverd = true;
    });
    btnWeeg->widget()->setMinimumWidth(weighButtonWidth);
    cboAfdrukInst->setFocus();
    tmqtimer1.start(250ms);
    return true;
}

void tmqweeg::showIndicator()
{
    setTitle(m_loop.title(oldcaption()));
    // A colour of 0 or less leaves the window as the style has it.
    if (const int colour = sysvar.weeg_aanduiderN_bgcolor.value(aanduider); colour > 0) {
        QPalette palette = window()->palette();
        palette.setColor(QPalette::Window, storedColour(colour));
        window()->setPalette(palette);
    }
}

void tmqweeg::startNew()
{
    init_standaardwaarden();
    if (!parameter(3).isEmpty())
        record.wg_type = parameter(3).integer();
    const auto vehicle = parameter(4).isEmpty() ? std::nullopt : find(Tarra::code, parameter(4));
    // A vehicle without a tare is passed over, and the type from parameter 3 stands. With a tare
    // of 7500 the weighing becomes a second one, whatever parameter 3 said.
    if (vehicle && !vehicle->tar_gewicht.isZero()) {
        record.wg_nrplaat = vehicle->tar_nrplaat;
        record.wg_type = WeegType::Second;
        takeKnownTare(record, vehicle->tar_gewicht);
    }
}

void tmqweeg::init_standaardwaarden()
{
    startWeighing(record);
    if (afhaling_produkten)
        record.wg_soort = Soort::Intern;
    // The record holds this kind already, so set_weegsoort points the lookups at it without
    // emptying any inputs.
    set_weegsoort(record.wg_soort);
    if (sysvar.newinstprt) {
        record.wg_instprt = standardPrintSetting();
        setPrt(record.wg_instprt, record);
    }
}

bool tmqweeg::openStored()
{
    const QString code = codeToOpen();
    if (code.isEmpty() || !readByKey(record, Weeg::code, code))
        return false;
    // The weighing opens whether or not the edition has a row for it.
    if (table2)
        readByKey(*table2, table2->table().index("code"), code);
    if (record.wg_instprt.isEmpty())
        record.wg_instprt = standardPrintSetting();
    setPrt(record.wg_instprt, record);
    // The type is derived from the weights: a first weight of zero means that the first weighing
    // is still due.
    record.wg_type = record.wg_wg1a.isZero() ? WeegType::First : WeegType::Second;
    set_weegsoort(record.wg_soort);
    return true;
}

void tmqweeg::set_weegsoort(int soort)
{
    if (!isKind(soort))
        return;
    // The exchange stores the new kind and gives back the old one. From Intern to another kind the
    // inputs are emptied; from Intern to Intern they stay, yet the lookups below are set again.
    // Callers that loaded or filled the record rely on that.
    if (std::exchange(record.wg_soort, soort) != soort) {
        set_weegsoort_init();
        set_weegsoort_init_user();
    }
    set_weegsoort_produkt(soort);
    set_weegsoort_klantleverancier(soort);
    set_weegsoort_user(soort);
}

void tmqweeg::set_weegsoort_init()
{
    clearKindInputs(record);
}

void tmqweeg::set_weegsoort_produkt(int soort)
{
    keyProdukt->setLookup(productLookup(soort));
}

void tmqweeg::set_weegsoort_klantleverancier(int soort)
{
    const std::optional<Party> party = partyOf(soort);
    // A kind without a party leaves the party key and input_klantleverancier as they were.
    if (!party)
        return;
    input_klantleverancier = party;
    const bool isCustomer = party == Party::Customer;
    pointAtParty(*keyKlantLeverancier, *party, record);
    // With the setting on and firm 3 in the record, customers of firm 3 and of firm 0 are offered.
    // Suppliers get an empty condition.
    keyKlantLeverancier->filter([this, isCustomer] {
        return isCustomer && sysvar.firma_klant_selectie ? col(&Klpx::kl_firma).in({0, record.wg_firma}) : Condition();
    });
}

void tmqweeg::set_data()
{
    fillNames(record);
}

bool tmqweeg::keyPressed(const QKeyEvent& key)
{
    // Set anew at every key, so any key after F8 takes it back.
    m_lastKeyWasF8 = isKey(key, Qt::Key_F8);
    // The key goes on to the active control as well.
    if (isKey(key, Qt::Key_F9)) {
        prijs_tonen = !prijs_tonen;
        refreshform();
    }
    return startsPlate(key) || tmqform::keyPressed(key);
}

/// The screen opens on the print setting, which is seldom changed: what is typed there is the start of the plate.
bool tmqweeg::startsPlate(const QKeyEvent& key)
{
    Control* plate = keyNummerplaat;
    // The plate key is null in a pick-up. writebuffer stands last because it acts on the form, and
    // so runs only when the key is really going to the plate.
    if (isBlank(typedText(key)) || !cboAfdrukInst->isActive() || !plate || !plate->isEmpty() ||
        !plate->canTakeFocus() || !writebuffer())
        return false;
    plate->setFocus();
    // The focus has moved by now, so a copy of the key goes to the plate's widget. Returning true
    // keeps the original from being handled further.
    QKeyEvent again(key.type(), key.key(), key.modifiers(), key.text());
    QCoreApplication::sendEvent(plate->focusWidget(), &again);
    return true;
}

void tmqweeg::afsluiten()
{
    if (awaitsServer())
        return;
    // A new weighing closes without being stored. For a stored one the row is looked up again
    // first, since it may have gone in the meantime; the screen then reports that and closes all
    // the same.
    if (!record.isNew()) {
        set_data();
        if (findById<Weeg>(record.rowId()))
            storeInputs(record, table2);
        else
            Dsp_Message("#" + translated("Error : record not found %1").arg(record.wg_code), MessageKind::Error);
    }
    nvexit();
}

void tmqweeg::unload()
{
    m_loop.stop();
    // The timer calls showWeights, which must not run on for a screen that is closing.
    tmqtimer1.stop();
    showStatus({});
}

} // namespace quendral
