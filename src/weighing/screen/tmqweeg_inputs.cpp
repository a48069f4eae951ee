// The weighing screen: what its inputs set off.

#include "lib/interaction/prompts.h"
#include "lib/settings/sysvar.h"
#include "masterdata/form_names.h"
#include "platform/db/data.h"
#include "schema/codes/parties.h"
#include "schema/codes/weighing.h"
#include "schema/order_beton.h"
#include "schema/tarra.h"
#include "schema/tarra_oplegger.h"
#include "weighing/form_names.h"
#include "weighing/inputs/kind_inputs.h"
#include "weighing/rules/passage/pricing.h"
#include "weighing/rules/products/product.h"
#include "weighing/rules/tickets/print_settings.h"
#include "weighing/screen/tmqweeg.h"

namespace quendral {

// Runs as the validation of the print setting and never refuses it. optionWeegsoort is null in a
// pick-up, so a pick-up must have its kind by now.
void tmqweeg::printSettingLeft()
{
    setPrt(record.wg_instprt, record);
    if (!isKind(record.wg_soort))
        optionWeegsoort->setFocus();
}

void tmqweeg::plateChanged()
{
    const std::optional<Tarra> vehicle = find(Tarra::code, record.wg_nrplaat);
    // An unknown plate leaves the record as it is.
    if (!vehicle)
        return;
    // Once on, the choice stays on: a later plate without the property does not switch it off.
    sel_laatste_weging_overnemen |= vehicle->tar_gegevens_overnemen;
    // A second weighing has its data already, and one in m3 takes no tare, so neither gets the
    // vehicle's defaults.
    if (record.wg_type == WeegType::Second || record.wg_wgm3)
        return;

    // Kept to see whether the defaults bring another customer, whose note is then shown.
    const QString customer = record.wg_klt;
    takeVehicleDefaults(record, *vehicle, input_klantleverancier);
    refreshform();
    if (record.wg_klt != customer)
        klant_melding();
    offerKnownTare(vehicle->tar_gewicht);
    if (sel_laatste_weging_overnemen)
        takeOverLastWeighing(record);
}

void tmqweeg::offerKnownTare(Decimal tare)
{
    // A zero tare is worth asking about only when both settings are on: the operator can then
    // enter one in the form.
    if (tare.isZero() && !(sysvar.updtarra && sysvar.alwaysupdtar))
        return;
    // With updtarra the form's number replaces the tare; without it the known tare is taken after
    // a yes. A result of 0 or less changes nothing.
    if (sysvar.updtarra)
        tare = runForm(forms::weeg_tarra_aanpassen, {tare}).number();
    else if (!confirm(KiesTaal("Weeg.Tarra opnemen")))
        return;
    if (tare > 0)
        takeKnownTare(record, tare);
}

void tmqweeg::trailerChanged()
{
    const auto trailer = find(Tarra_oplegger::code, record.wg_nrplaat_oplegger);
    // A trailer without a transporter keeps the one already entered.
    if (trailer && !trailer->to_trsp.isEmpty())
        record.wg_trsp = trailer->to_trsp;
}

bool tmqweeg::acceptsParty(const Record& party) const
{
    // Only a customer can be refused; a supplier passes whatever its status.
    if (input_klantleverancier != Party::Customer || party.get("kl_klstatus") != PartyStatus::OutOfUse)
        return true;
    Dsp_Message(KiesTaal("weeg.klant buiten gebruik"));
    return false;
}

void tmqweeg::partyChanged()
{
    if (input_klantleverancier == Party::Customer && !record.wg_klt.isEmpty())
        klant_melding();
    klant_berekenprijs();
}

/// Shows the customer's note (melding), with the bad-payer warning already behind it.
void tmqweeg::klant_melding()
{
    // Refreshing first brings the key's record up to date with the code, and the note is read from
    // that record.
    refreshform();
    const QString note = keyKlantLeverancier->record().get("kl_weeginfo").text().trimmed();
    if (!note.isEmpty())
        Dsp_Message(note, MessageKind::Warning);
}

void tmqweeg::klant_berekenprijs()
{
    if (input_klantleverancier == Party::Customer)
        priceWeighing(record, siteForPrice());
}

void tmqweeg::takeCustomerAsTransporter()
{
    if (record.wg_klt.isEmpty())
        return;
    // The customer must exist as a transporter before the code is entered, because the key looks
    // it up among the transporters.
    makeCustomerTransporter(record.wg_klt);
    keyTransporteur->enter(record.wg_klt);
}

void tmqweeg::productChanged()
{
    // A product without a print setting of its own leaves the chosen one.
    if (const QString setting = productOf(record).av_instprt; !setting.isEmpty())
        record.wg_instprt = setting;
    klant_berekenprijs();
}

void tmqweeg::m3Changed()
{
    // Switching m3 off drops the order and its status. Switching it on asks for the volume: "abc"
    // counts as 0, and a volume that is not above 0 leaves wg_gwm3 unchanged.
    if (!record.wg_wgm3) {
        record.wg_order.clear();
        m_orderStatus.clear();
    } else if (const Decimal m3 = Decimal::parse(tmqInputBox("M3", "M3")).value_or(0); m3 > 0) {
        record.wg_gwm3 = m3;
    }
}

void tmqweeg::deliveredChanged()
{
    followDelivery(record);
    // Last, so that a weighing that cannot be delivered does not keep the delivered price.
    klant_berekenprijs();
}

void tmqweeg::chooseOrder()
{
    if (const Value order = runForm(forms::order_beton_search2); !order.isEmpty()) {
        record.wg_order = order.text();
        set_order();
    }
}

void tmqweeg::set_order()
{
    // Cleared first, so that an unknown order number does not keep the status of the previous
    // order.
    m_orderStatus.clear();
    if (const auto order = find(Order_beton::code, record.wg_order)) {
        takeConcreteOrder(record, *order);
        // The order may have put another kind in the record. As the record's own kind is passed,
        // the lookups follow it and what the order filled in is not emptied.
        set_weegsoort(record.wg_soort);
        m_orderStatus = concreteOrderStatus(record.wg_order);
    }
}

} // namespace quendral
