/*
 * Writes weighings to the dossier in transactions, together with the rows that depend on them. An
 * existing weighing is first claimed and read again, so that a decision rests on its present state
 * and not on what the screen read earlier. A full store may complete a weighing and book its
 * results, while storing inputs puts back the weights, status and manual flag that were read. A
 * follow-up is a second row that is linked to the first in the same transaction.
 */
#include "weighing/rules/passage/storing.h"

#include "lib/numbering/counters.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/order_beton.h"
#include "schema/tarra.h"
#include "schema/weeg.h"
#include "schema/weeg_beton.h"
#include "weighing/rules/passage/completion.h"
#include "weighing/rules/passage/numbering.h"
#include "weighing/rules/passage/weights.h"
#include "weighing/rules/products/product.h"
#include "weighing/rules/stock/stock.h"

namespace quendral {
namespace {

/// The weighing as the dossier has it. No other workstation stores it until the transaction ends.
Weeg claimStored(const Weeg& wg)
{
    // The claim has to come before the read; otherwise another workstation could change the row
    // between the two.
    serialize("weeg " + wg.wg_code);
    Weeg stored;
    if (!readById(stored, wg.rowId()))
        throw Error("#" + translated("Error : record not found %1").arg(wg.wg_code));
    return stored;
}

/// Whether two versions of a weighing differ in what its results and bookings rest on. Only changed fields are
/// written, so one screen's results could otherwise end up beside another's inputs.
bool basisDiffers(const Weeg& one, const Weeg& other)
{
    // The second weight is not in this list. A field that results or bookings come to depend on
    // belongs here, or a change to it by someone else goes unnoticed.
    const std::initializer_list<Operand> basis{
        &Weeg::wg_wg1a,       &Weeg::wg_wg1b,   &Weeg::wg_container1, &Weeg::wg_container2, &Weeg::wg_container3,
        &Weeg::wg_container4, &Weeg::wg_netaft, &Weeg::wg_netaftp,    &Weeg::wg_soort,      &Weeg::wg_prod,
        &Weeg::wg_klt,        &Weeg::wg_lev,    &Weeg::wg_nrplaat,    &Weeg::wg_info_code1, &Weeg::wg_info_code2};
    return std::ranges::any_of(basis, [&](const Operand& of) { return one.get(*of.field) != other.get(*of.field); });
}

/// The weighing as it was when it was read or last stored.
Weeg asRead(Weeg wg)
{
    // Works on the by-value copy, so the caller's edits stay.
    wg.revertChanges();
    return wg;
}

[[noreturn]] void refuseAsChanged()
{
    throw ConflictError(translated("Deze weging werd intussen gewijzigd. Annuleer en open ze opnieuw."));
}

void checkStillOpen(const Weeg& wg)
{
    const Weeg current = claimStored(wg);
    if (isComplete(current))
        throw Error(translated("Deze weging is al afgewerkt"));
    // Only a completion is compared. If someone else changed the product after this weighing was
    // read, completing it is refused, while storing it as still open goes through.
    if (isComplete(wg) && basisDiffers(asRead(wg), current))
        refuseAsChanged();
}

void saveSecondRow(Record* row, const Weeg& wg)
{
    if (!row)
        return;
    row->set("wg_code", wg.wg_code);
    save(*row);
}

void storeVehicleTare(const Weeg& wg)
{
    // A plate without a vehicle record stores no tare.
    if (auto vehicle = find(Tarra::code, wg.wg_nrplaat)) {
        vehicle->tar_gewicht = wg.wg_tarra;
        update(*vehicle, OnConflict::Overwrite);
    }
}

void storeConcreteRow(const Weeg& wg)
{
    // Reuses the row that exists for this code. Without an order that can be found, the surcharges
    // already in that row stay.
    Weeg_beton row = find(Weeg_beton::code, wg.wg_code).value_or(Weeg_beton());
    row.wg_code = wg.wg_code;
    if (const auto order = wg.wg_order.isEmpty() ? std::nullopt : find(Order_beton::code, wg.wg_order)) {
        row.wg_toeslag_pomp = order->od_toeslag_pomp;
        row.wg_toeslag_andere = order->od_toeslag_andere;
    }
    save(row);
}

/// The gross as a weight of this moment. It has an entry in the legal memory only if it was weighed in one go.
Weight grossOf(const Weeg& wg)
{
    Weight gross = Weight::takenNow(wg.wg_bruto);
    gross.nr = wg.wg_wg1anr;
    for (const int weighing : {WeegType::First, WeegType::Second}) {
        // With a first weight of 12000, a second of 40000 and a gross of 40000, the gross takes
        // the second weight's entry. A gross that matches neither part A gets no entry; if both
        // match, the second one wins because it is tried last.
        if (const Weight weighed = weightOf(wg, weighing, WeightPart::A); weighed.kg == gross.kg) {
            gross.alibiNr = weighed.alibiNr;
            gross.alibiInfo = weighed.alibiInfo;
        }
    }
    return gross;
}

Weeg followUpOf(const Weeg& completed)
{
    Weeg next = completed;
    // Cuts the copy loose from the completed weighing's row, so that it can be inserted as a row
    // of its own.
    next.detachRow();
    setWeight(next, WeegType::First, WeightPart::A, grossOf(completed));
    setWeight(next, WeegType::First, WeightPart::B, {});
    setWeight(next, WeegType::Second, WeightPart::A, {});
    setWeight(next, WeegType::Second, WeightPart::B, {});
    next.wg_type = WeegType::Second;
    next.wg_status = WeegStatus::Open;
    next.wg_wgstatus = 1;
    next.wg_bruto = next.wg_netto = 0;
    next.wg_vasttar = next.wg_opntar = next.wg_opvolg = false;
    next.wg_opvolging = true;
    return next;
}

} // namespace

// Without a second weight there is no stock or tare to book, and only a concrete row may be
// stored. Otherwise the silo is updated, and the tare goes to the vehicle when `wg_opntar` is set.
void bookCompletion(const Weeg& wg)
{
    if (secondWeight(wg).isZero()) {
        if (wg.wg_wgm3)
            storeConcreteRow(wg);
        return;
    }
    UpdateSilo(wg);
    if (wg.wg_opntar)
        storeVehicleTare(wg);
}

void storeWeighing(Weeg& wg, const StoreOptions& options)
{
    // On a copy, since the numbers that it draws go back to their counters when the transaction fails.
    Weeg stored = wg;
    try {
        transaction([&] {
            // Comes before any number is drawn, so a refused weighing uses none.
            if (!stored.isNew())
                checkStillOpen(stored);
            giveNumber(stored);
            if (stored.isNew()) {
                // The code must be there before the save, and before the second row, which takes
                // it over.
                stored.wg_code = newWeighingCode();
                if (productOf(stored).av_logo1)
                    stored.wg_wg1anr = drawCode("WCE", 6);
            }
            save(stored);
            saveSecondRow(options.table2, stored);
            // `checkStillOpen` has refused a weighing that was already complete, which is why this
            // booking happens once. Unlike `link` and `spool`, `book` is called without a test, so
            // it must hold a function.
            if (isComplete(stored))
                options.book(stored);
            if (options.link)
                options.link(stored);
            if (options.spool)
                options.spool(stored);
        });
    } catch (const CommitInDoubtError&) {
        // It may be stored: the caller asks the server, and must not save the weighing anew meanwhile.
        wg = stored;
        throw;
    }
    // Reached only after the commit, so any other failure leaves the caller's weighing untouched.
    wg = stored;
}

void storeInputs(const Weeg& wg, Record* table2)
{
    const Weeg before = asRead(wg);
    Weeg edited = wg;
    // A known tare that was chosen since the read fills the first weight. That weight and the type
    // are then kept from the edited weighing, while the second weight still goes back to what was
    // read.
    const bool tookKnownTare = wg.wg_vasttar && !before.wg_vasttar;
    for (const WeightPart part : {WeightPart::A, WeightPart::B}) {
        if (!tookKnownTare)
            setWeight(edited, WeegType::First, part, weightOf(before, WeegType::First, part));
        setWeight(edited, WeegType::Second, part, weightOf(before, WeegType::Second, part));
    }
    edited.wg_manueel = before.wg_manueel;
    edited.wg_status = before.wg_status;
    if (!tookKnownTare)
        edited.wg_type = before.wg_type;

    transaction([&] {
        // Concerns a weighing that was open when read and is complete now. The typed changes are
        // then compared with what was read: another product is refused, but a change outside the
        // basis is still stored.
        const bool completedMeanwhile = isComplete(claimStored(edited)) && !isComplete(before);
        if (completedMeanwhile && basisDiffers(before, edited))
            refuseAsChanged();
        update(edited);
        saveSecondRow(table2, edited);
    });
}

Weeg storeFollowUp(const Weeg& completed)
{
    return transaction([&] {
        // The link is written on the row as it is now in the dossier, while the follow-up starts
        // from the weighing that the caller passed.
        Weeg linked = claimStored(completed);
        Weeg next = followUpOf(completed);
        linked.wg_opvolgnr = next.wg_code = newWeighingCode();
        // Both rows get the same number, drawn from the firm's counter even if the print setting
        // has its own.
        linked.wg_opvolgwg = next.wg_nr = weegnummer_nieuw(firmCounter(next.wg_firma));
        insert(next);
        update(linked);
        return next;
    });
}

void storeTakeOverChoice(const Weeg& wg, bool takesOver)
{
    // An empty or unknown plate leaves nothing to store.
    if (auto vehicle = wg.wg_nrplaat.isEmpty() ? std::nullopt : find(Tarra::code, wg.wg_nrplaat)) {
        vehicle->tar_gegevens_overnemen = takesOver;
        update(*vehicle, OnConflict::Overwrite);
    }
}

} // namespace quendral
