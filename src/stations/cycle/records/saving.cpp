/*
 * Turns one passage into a stored Weeg2 record, in one dialect for the ordinary cycle and another
 * under `tcp` for its indicators. Both entry points run inside storedOrInDoubt(), claim the
 * counters, read the badge and then call their storePassage() in an inner transaction. There the
 * record is filled in memory, as a first weighing or on top of the open one, checked against its
 * order and customer, saved, and then booked on silo, badge and tickets. A refusal is thrown to
 * undo the inner transaction and comes back as a SaveOutcome. When the commit itself is in doubt,
 * settle() later decides what became of it.
 */
#include "stations/cycle/records/saving.h"

#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/klpx.h"
#include "schema/silo.h"
#include "schema/tarra.h"
#include "stations/cycle/cycle_services.h"
#include "stations/cycle/records/badge_progress.h"
#include "stations/cycle/records/bookings.h"
#include "stations/cycle/records/cycle_tickets.h"
#include "stations/cycle/records/filling.h"
#include "stations/cycle/records/silo_loading.h"
#include "stations/handover/hand_over.h"
#include "weighing/rules/outside/camera.h"
#include "weighing/rules/passage/completion.h"
#include "weighing/rules/passage/defaults.h"
#include "weighing/rules/records/deductions.h"

namespace quendral {
namespace {

using Copy = std::pair<QString Weeg::*, QString Badges::*>;

/// A code with the copy of its name.
void take(QString& code, QString& name, const QString& newCode, const QString& newName)
{
    // Both are overwritten even when the new values are empty, so an old name never stays behind
    // under another code.
    code = newCode;
    name = newName;
}

/// The reading under its entry in the legal memory, with the moment of the save.
Weight readingLess(const Passage& passage, Decimal tare)
{
    // The alibi number stays that of the full reading although the stored weight is lower: a
    // reading of 12000 less a tare of 500 is kept as 11500 under the number of the 12000.
    const Weight& read = passage.entries.grossweight;
    Weight weight = Weight::takenNow(read.kg - tare);
    weight.alibiNr = read.alibiNr;
    weight.alibiInfo = read.alibiInfo;
    return weight;
}

/// The tare holds the typed container only; the net is free of the four named ones too.
void computeNet(Weeg& wg)
{
    // A fixed tare of zero means that there is no first weight to take containers from. With 300
    // for the first pair and a second weight of 20000, subtracting them would make the first -300
    // and the net 20300 instead of 20000.
    const bool hasNoTare = wg.wg_vasttar && wg.wg_wg1a.isZero();
    const Decimal first = hasNoTare ? 0 : firstWeight(wg) - pairWeight(wg.wg_container1, wg.wg_container2);
    const Decimal second = secondWeight(wg) - pairWeight(wg.wg_container3, wg.wg_container4);
    // The absolute difference serves loading and unloading alike. Without named containers, 15000
    // and 40000 with a typed container of 500 give 25000 - 500 = 24500. The result after deduction
    // starts equal to the net, until deduct() lowers it.
    wg.wg_netres = wg.wg_netto = (second - first).abs() - wg.wg_wgcont;
}

// Needs the net, so it comes after computeNet(); run before it, the deduction would be worked out
// over an old net.
void deduct(Weeg& wg)
{
    wg.wg_netaft = berekenAftrek(wg.wg_soort, wg.wg_nrplaat, wg.wg_netto, wg.wg_info7);
    wg.wg_netres = wg.wg_netto - wg.wg_netaft;
}

/// A tare that was typed at a kiosk serves once.
Decimal takeTare(Tarra& vehicle)
{
    // Reads the typed tare and clears it in one step. The cleared value is written in the
    // transaction of the save, so a weighing that is refused later leaves the typed tare in place
    // for the next attempt.
    const Decimal typed = std::exchange(vehicle.tar_gewicht_update, 0);
    update(vehicle, OnConflict::Overwrite);
    return typed.isZero() ? vehicle.tar_gewicht : typed;
}

Weeg2 firstWeighing(const Passage& passage, const Badges& card)
{
    Weeg2 wg;
    wg.wg_badge = card.bd_badgenr;
    wg.wg_datum = today();
    wg.wg_type = wg.wg_wgstatus = WeegType::First;
    wg.wg_status = WeegStatus::Open;
    cyclus_save_badgevars(wg, card, passage.row.soort);
    cyclus_save_inputvars(wg, passage);

    // With a fixed tare the vehicle's known tare stands in for the first weighing and this reading
    // becomes the second, so the record is complete at once. Without a Tarra record for the plate
    // it goes on as an ordinary first weighing.
    if (auto vehicle = card.bd_vasttar ? find(Tarra::code, card.bd_nrplaat) : std::nullopt) {
        takeKnownTare(wg, takeTare(*vehicle));
        recordWeight(wg, WeegType::Second, WeightPart::A, readingLess(passage, 0));
        markComplete(wg);
        computeNet(wg);
    } else {
        // In a filling cycle the first weight is zero and secondWeighing() takes the filled
        // quantity as the second. Filled with 8000, without tare or containers, the net is then
        // 8000 whatever the truck weighs.
        const bool isFilling = sysvar.autocyclus_vulcyclus_1aanduider;
        setWeight(wg, WeegType::First, WeightPart::A,
                  isFilling ? Weight::takenNow(0) : readingLess(passage, passage.entries.grossweighttar));
    }
    chooseTicket(wg, passage.map);
    // Matters only when tickets are set per indicator and this one has no ticket of its own;
    // otherwise chooseTicket() has already given it the same layout.
    if (wg.wg_layout.isEmpty())
        wg.wg_layout = isComplete(wg) ? sysvar.lybadge : sysvar.lybadge4;
    return wg;
}

// Called for a first weighing only: an open one that is completed keeps the code and number it was
// given then. It needs a filled record, because the deduction and the product's logo are looked up
// from it.
void number(Weeg& wg, const Passage& passage)
{
    wg.wg_code = drawCode("WGN", 8, [](const QString& code) { return exists(Weeg2::code, code); });
    // The number must be free in both tables, because a weighing is also copied from `weeg2` into
    // `weeg`. The code above is tested against `weeg2` alone.
    wg.wg_nr = drawCode("WEG", 6, [](const QString& nr) { return exists(Weeg::nr, nr) || exists(Weeg2::nr, nr); });
    if (passage.fromKiosk()) {
        // The optional hook may change the record, so it runs before the deduction is worked out.
        if (cycleServices.UpdateRecord)
            cycleServices.UpdateRecord(wg);
        deduct(wg);
    }
    if (productOf(wg).av_logo1)
        wg.wg_wg1anr = drawCode("WCE", 6);
}

// The order counts: the driver's entries go over what the badge filled in, and the weight must be
// there before markComplete(). The net follows, then the deduction and the silo check that read
// it. The ticket comes last, since it depends on the weighing being complete.
Weeg2 secondWeighing(const Passage& passage, Weeg2 wg, const Badges& card)
{
    updateweeg2(wg, passage);
    cyclus_save_inputvars(wg, passage);
    Weight weight = readingLess(passage, passage.entries.grossweighttar);
    // The quantity that was filled, from the badge, takes the place of the reading; the first
    // weighing of such a cycle was stored as zero.
    if (sysvar.autocyclus_vulcyclus_1aanduider)
        weight.kg = card.bd_vulcyclus_gevuld - passage.entries.grossweighttar;
    recordWeight(wg, WeegType::Second, WeightPart::A, weight);
    markComplete(wg);
    computeNet(wg);
    deduct(wg);
    checkSiloDifference(wg);
    chooseTicket(wg, passage.map);
    return wg;
}

/// Raised to undo what the save has done so far.
struct OrderRefused : std::exception {
    explicit OrderRefused(OrderRefusal reason) : reason(reason) {}
    OrderRefusal reason;
};

/// Raised when the weighing would carry a customer who may not weigh unattended.
struct CustomerBlocked : std::exception {};

/// The cycle checked the customers it was given before the weight; this is the one that the weighing carries, from
/// wherever it came.
void refuseBlockedCustomer(const Weeg& wg)
{
    // An empty code, or one without a customer record, blocks nothing.
    const QString code = wg.wg_klt.trimmed();
    if (const auto customer = code.isEmpty() ? std::nullopt : find(Klpx::code, code);
        customer && customer->kl_blokautocyclus)
        throw CustomerBlocked();
}

const SaveOutcome customerBlocked{.refusal = "Error.Ga naar bureau", .refusalIsForIndicator = true};

SaveOutcome outcomeOf(OrderRefusal reason, bool isTyped)
{
    switch (reason) {
    case OrderRefusal::Closed: return {.refusal = "Error.Order is afgesloten"};
    case OrderRefusal::InUse: return {.refusal = "Error.Order is in gebruik"};
    case OrderRefusal::Exceeded: return {.refusal = "Error.Order overschreden", .refusalIsForIndicator = true};
    // An order that was not typed is refused without a text, so a caller must look at `record`,
    // and not at `refusal`, to know whether something was stored.
    default: return {.refusal = isTyped ? "Error.Order ongeldig" : ""};
    }
}

// Everything up to save() works on the record in memory, and the bookings after it use the final
// values. An exception at any step leaves through the inner transaction of cyclus_save().
SaveOutcome storePassage(const Passage& passage, const Badges& card)
{
    const auto open = passage.openWeighing();
    Weeg2 wg = open ? secondWeighing(passage, *open, card) : firstWeighing(passage, card);
    // Checked before number(), so a weighing that its order refuses does not draw a number first.
    if (const auto refusal = cyclus_save_controleorder(wg.wg_order, wg.wg_netto, passage.entries.orderIsTyped);
        refusal != OrderRefusal::None)
        throw OrderRefused(refusal);
    if (!open)
        number(wg, passage);
    refuseBlockedCustomer(wg);

    cyclus_save_correct(wg);
    cyclus_save_export(wg, passage.card.bd_identificatie);
    const std::vector<Ticket> tickets = cycleTickets(passage, wg);
    save(wg);
    spoolCycleTickets(passage, wg, tickets);
    cyclus_save_containers_update(wg);
    cyclus_save_updatelocatie(wg);
    updatesilo(wg);
    orderLoading(passage, wg);
    cyclus_badge_update(passage, wg);
    cyclus_save_after(wg, {passage.row.badge, passage.fromKiosk()});
    // The photo waits for the commit, so a save that is undone takes none. The record is captured
    // by value because the local one is gone by then.
    afterCommit([wg] { camera_foto_record(wg); });
    return {wg, open.has_value()};
}

/// Only the passage is logged, as a first weighing unless a fixed tare would have completed it.
SaveOutcome passUnregistered(const Passage& passage)
{
    // This record is never saved and has no code. That is also how storedOrInDoubt() knows that
    // there is nothing to settle for it.
    Weeg2 wg;
    wg.wg_badge = passage.row.badge;
    wg.wg_status = passage.isvastetarra() && !passage.isweeg2() ? WeegStatus::Complete : WeegStatus::Open;
    cyclus_save_after(wg, {passage.row.badge, passage.fromKiosk(), true});
    return {wg};
}

// The dialect of the TCP indicators, over the same steps.

namespace tcp {

// Sources in order: the typed site, the sites of the cycle's row, and the badge.
void takeSites(Weeg& wg, const Passage& passage, const Badges& card)
{
    const WeighingCycle& row = passage.row;
    if (const QString typed = passage.typed(TerminalField::Site); !typed.isEmpty()) {
        if (const auto name = siteName(row.soort, typed); name && row.soort == Soort::Aanvoer)
            take(wg.wg_herkomst, wg.wg_hkwerf, typed, *name);
        else if (name && row.soort == Soort::Afvoer)
            take(wg.wg_bestem, wg.wg_bswerf, typed, *name);
        // A typed site ends the search even when siteName() does not know it: both sites then stay
        // as they were, and neither row nor badge is tried.
        return;
    }
    // A code in the row that has no name is skipped without falling back on the badge. The badge
    // counts only when the row is empty, and only for the side that fits the kind: origin for
    // Aanvoer, destination for Afvoer.
    if (const auto name = row.origin.isEmpty() ? std::nullopt : siteName(Soort::Aanvoer, row.origin))
        take(wg.wg_herkomst, wg.wg_hkwerf, row.origin, *name);
    else if (row.origin.isEmpty() && row.soort == Soort::Aanvoer)
        take(wg.wg_herkomst, wg.wg_hkwerf, card.bd_herkomst, card.bd_hkwerf);
    if (const auto name = row.destination.isEmpty() ? std::nullopt : siteName(Soort::Afvoer, row.destination))
        take(wg.wg_bestem, wg.wg_bswerf, row.destination, *name);
    else if (row.destination.isEmpty() && row.soort == Soort::Afvoer)
        take(wg.wg_bestem, wg.wg_bswerf, card.bd_bestem, card.bd_bswerf);
}

// The badge's product stands only while neither the row nor the driver gives a code; a typed code
// goes before that of the row.
void takeProduct(Weeg& wg, const Passage& passage, const Badges& card)
{
    take(wg.wg_prod, wg.wg_prnam, card.bd_prod, card.bd_proms);
    QString code = passage.row.product;
    takeIfFilled(code, passage.typed(TerminalField::Product));
    if (code.isEmpty())
        return;
    // A code that leads to no product clears the product and its name, so the badge's product is
    // not billed in place of the one asked for.
    const auto chosen = chooseProduct(passage.row.soort, code);
    take(wg.wg_prod, wg.wg_prnam, chosen ? chosen->product.av_code : QString(),
         chosen ? chosen->product.av_oms : QString());
}

void takeCustomer(Weeg& wg, const Passage& passage, const Badges& card)
{
    // Each later source that is filled replaces the one before: badge, typed field, then the
    // customer in the entries. If the code is unknown it is kept, without name or external number.
    wg.wg_klt = card.bd_klt;
    takeIfFilled(wg.wg_klt, passage.typed(TerminalField::Customer));
    takeIfFilled(wg.wg_klt, passage.entries.customer);
    if (const auto customer = wg.wg_klt.isEmpty() ? std::nullopt : find(Klpx::code, wg.wg_klt))
        take(wg.wg_klnam, wg.wg_extklnr, customer->kl_nam, customer->kl_extnr);
}

/// The first ticket; a complete weighing prints another than an open one.
void chooseFirstTicket(Weeg& wg, const Aanduid& map)
{
    // Must run after a fixed tare has had its chance to complete the weighing. An indicator
    // without a ticket of its own keeps its printer and gets the general layout.
    const QString& layout = isComplete(wg) ? sysvar.lybadge : sysvar.lybadge4;
    if (sysvar.prtgse)
        take(wg.wg_printer, wg.wg_layout, map.ad_printer, map.ad_ticket.isEmpty() ? layout : map.ad_ticket);
    else
        take(wg.wg_printer, wg.wg_layout, isComplete(wg) ? sysvar.prtbadge : sysvar.prtbadge4, layout);
}

Weeg2 firstWeighing(const Passage& passage, const Badges& card)
{
    const WeighingCycle& row = passage.row;
    const Entries& entries = passage.entries;
    Weeg2 wg;
    wg.wg_badge = row.badge;
    wg.wg_datum = today();
    wg.wg_type = wg.wg_wgstatus = WeegType::First;
    wg.wg_status = WeegStatus::Open;
    // Set before the weights, since markComplete() adds it to the tare and computeNet() takes it
    // off the net.
    wg.wg_wgcont = row.containerWeight;
    setWeight(wg, WeegType::First, WeightPart::A, readingLess(passage, 0));
    // The reading is already stored as the first weight. Only a tare above zero replaces it there
    // and moves the reading to the second; otherwise the weighing stays open.
    if (auto vehicle = card.bd_vasttar ? find(Tarra::code, card.bd_nrplaat.trimmed()) : std::nullopt;
        vehicle && vehicle->tar_gewicht > 0) {
        wg.wg_vasttar = true;
        takeKnownTare(wg, vehicle->tar_gewicht);
        recordWeight(wg, WeegType::Second, WeightPart::A, readingLess(passage, 0));
        markComplete(wg);
        computeNet(wg);
    }
    takeSites(wg, passage, card);
    takeProduct(wg, passage, card);
    take(wg.wg_printer2, wg.wg_layout2, sysvar.prtbadge2, sysvar.lybadge2);
    take(wg.wg_printer3, wg.wg_layout3, sysvar.prtbadge3, sysvar.lybadge3);
    chooseFirstTicket(wg, passage.map);
    wg.wg_firma = card.bd_firma;
    wg.wg_nrplaat = card.bd_nrplaat;
    wg.wg_transfafd = card.bd_transfafd;
    wg.wg_aanttick = card.bd_tickaant;
    wg.wg_tickaant2 = card.bd_tickaant2;
    wg.wg_taal = card.bd_taal;
    wg.wg_laad = card.bd_laad;
    if (!passage.fromKiosk())
        wg.wg_soort = row.soort != 0 ? row.soort : card.bd_soort;
    // The driver types the load's volume: the quantity that a price or a surcharge per m3 bills.
    if (passage.map.ad_m3)
        wg.wg_gwm3 = Decimal::leading(entries.volume);
    wg.wg_info0 = card.bd_info0;
    takeCustomer(wg, passage, card);
    take(wg.wg_trsp, wg.wg_trnam, card.bd_trsp, card.bd_trnam);
    take(wg.wg_lev, wg.wg_lvnam, card.bd_lev, card.bd_lvnam);
    wg.wg_info1 = card.bd_info1;
    // A site in the entries takes the place of the badge's second info field.
    wg.wg_info2 = entries.site.isEmpty() ? card.bd_info2 : entries.site;
    // Plain copies, empty ones included; another field needs only another pair here. The typed CMR
    // number below overwrites wg_info3, so it has to come after this loop.
    for (const auto& [field, source] : std::vector<Copy>{{&Weeg::wg_info3, &Badges::bd_info3},
                                                         {&Weeg::wg_infocod3, &Badges::bd_infocod3},
                                                         {&Weeg::wg_info4, &Badges::bd_info4},
                                                         {&Weeg::wg_info5, &Badges::bd_info5},
                                                         {&Weeg::wg_info6, &Badges::bd_info6},
                                                         {&Weeg::wg_info7, &Badges::bd_info7},
                                                         {&Weeg::wg_info8, &Badges::bd_info8},
                                                         {&Weeg::wg_info9, &Badges::bd_info9},
                                                         {&Weeg::wg_afkomst, &Badges::bd_afkomst},
                                                         {&Weeg::wg_kwal, &Badges::bd_kwal},
                                                         {&Weeg::wg_keuze, &Badges::bd_keuze},
                                                         {&Weeg::wg_afd, &Badges::bd_afd},
                                                         {&Weeg::wg_order, &Badges::bd_order}})
        wg.*field = card.*source;
    if (const QString number = passage.typed(TerminalField::Cmr); !number.isEmpty())
        wg.wg_info3 = Decimal::leading(number).toString(0);
    if (const QString silo = passage.typed(TerminalField::Silo); !silo.isEmpty()) {
        wg.wg_silo = silo;
        // An unknown silo keeps its typed code and gets the description of a blank Silo.
        wg.wg_silonam = find(Silo::code, silo).value_or(Silo()).sl_oms;
    }
    // wg_info1 is where checkSiloDifference() later reads the quantity that was asked, so the
    // typed one replaces the badge's text.
    if (const QString quantity = passage.typed(TerminalField::Quantity); !quantity.isEmpty())
        wg.wg_info1 = Decimal::leading(quantity).toString(0);
    return wg;
}

Weeg2 secondWeighing(const Passage& passage, Weeg2 wg)
{
    // The blanks are filled first, so a typed container or an order from the first weighing is
    // kept.
    updateweeg2_blanks(wg, passage);
    recordWeight(wg, WeegType::Second, WeightPart::A, readingLess(passage, 0));
    markComplete(wg);
    computeNet(wg);
    checkSiloDifference(wg);
    if (sysvar.prtgse)
        take(wg.wg_printer, wg.wg_layout, passage.map.ad_printer, passage.map.ad_ticket);
    else
        take(wg.wg_printer, wg.wg_layout, sysvar.prtbadge, sysvar.lybadge);
    return wg;
}

/// Only a silo's stock, and only for goods that come in or go out.
void bookOnSilo(const Weeg& wg, int soort)
{
    // A net of 5000 raises the stock by 5000 for Aanvoer and lowers it by 5000 for Afvoer. A
    // weighing without a silo, or with an unknown one, books nothing.
    if (soort != Soort::Aanvoer && soort != Soort::Afvoer)
        return;
    if (auto silo = wg.wg_silo.isEmpty() ? std::nullopt : find(Silo::code, wg.wg_silo))
        increment(*silo, &Silo::sl_voorr, soort == Soort::Aanvoer ? wg.wg_netto : -wg.wg_netto);
}

SaveOutcome storePassage(const Passage& passage, const Badges& card)
{
    const auto open = passage.openWeighing();
    Weeg2 wg = open ? secondWeighing(passage, *open) : firstWeighing(passage, card);
    // Only a complete weighing counts against its order, and an order that is not there refuses nothing.
    if (const auto refusal =
            isComplete(wg) ? cyclus_save_controleorder(wg.wg_order, wg.wg_netto, false) : OrderRefusal::None;
        refusal != OrderRefusal::None && refusal != OrderRefusal::Unknown)
        throw OrderRefused(refusal);
    if (!open)
        number(wg, passage);
    refuseBlockedCustomer(wg);
    const std::vector<Ticket> tickets = cycleTickets(passage, wg);
    save(wg);
    spoolCycleTickets(passage, wg, tickets);
    bookOnSilo(wg, passage.row.soort);
    orderLoading(passage, wg);
    cyclus_badge_update(passage, wg);
    return {wg, open.has_value()};
}

} // namespace tcp

/// What the save wrote of the weighing and of nothing else: another truck's weighing may have taken its code.
bool isTheSame(const Weeg& stored, const Weeg& saved)
{
    // The tuples hold references, so both records must outlive the comparison. One differing field
    // is enough to make them different weighings.
    const auto identity = [](const Weeg& wg) {
        return std::tie(wg.wg_badge, wg.wg_nr, wg.wg_status, wg.wg_wg1a, wg.wg_wg1adat, wg.wg_wg1auur, wg.wg_wg2a,
                        wg.wg_wg2anr, wg.wg_wg2adat, wg.wg_wg2auur);
    };
    return identity(stored) == identity(saved);
}

} // namespace

SaveOutcome storedOrInDoubt(const std::function<SaveOutcome()>& save)
{
    // Kept outside the transaction: the commit raises after the lambda has finished, and the
    // outcome would otherwise be lost with it.
    std::optional<SaveOutcome> outcome;
    try {
        return transaction([&] { return *(outcome = save()); });
    } catch (const CommitInDoubtError& doubt) {
        // settle() finds the weighing by its code. A refusal, a missing badge or an unregistered
        // passage has none, so the error goes on to the caller.
        if (!outcome || !outcome->record || outcome->record->wg_code.isEmpty())
            throw;
        outcome->inDoubt = doubt;
        return *outcome;
    }
}

SaveOutcome cyclus_save_tcp(const Passage& passage)
{
    return storedOrInDoubt([&]() -> SaveOutcome {
        claimCounters();
        const auto card = find(Badges::badgenr, passage.row.badge);
        if (!card)
            return {.badgeIsGone = true};
        try {
            // The inner transaction undoes the weighing when it throws; the catch blocks stand
            // inside the outer one, which then ends normally with the refusal as its result.
            return transaction([&] { return tcp::storePassage(passage, *card); });
        } catch (const OrderRefused& refused) {
            return outcomeOf(refused.reason, false);
        } catch (const CustomerBlocked&) {
            return customerBlocked;
        }
    });
}

SaveOutcome cyclus_save(const Passage& passage)
{
    return storedOrInDoubt([&]() -> SaveOutcome {
        // Saves take turns from here: no other workstation finds the same open weighing or fills the order meanwhile.
        claimCounters();
        // Done before the badge is read, so `card` shows its effect, and outside the inner
        // transaction, so a refused weighing does not undo it.
        cyclus_badge_update_interval(passage.row.badge);
        const auto card = find(Badges::badgenr, passage.row.badge);
        if (!card)
            return {.badgeIsGone = true};
        if (passage.entries.sel_geen_registratie)
            return passUnregistered(passage);
        try {
            return transaction([&] { return storePassage(passage, *card); });
        } catch (const OrderRefused& refused) {
            return outcomeOf(refused.reason, passage.entries.orderIsTyped);
        } catch (const CustomerBlocked&) {
            return customerBlocked;
        }
    });
}

std::optional<SaveOutcome> settle(const SaveOutcome& doubtful)
{
    // Both must be set; an outcome that storedOrInDoubt() marked as in doubt has them.
    const CommitInDoubtError& doubt = *doubtful.inDoubt;
    const Weeg2& saved = *doubtful.record;
    try {
        const auto committed = commitOutcome(doubt);
        if (!committed)
            return std::nullopt;
        // Read again: the record that was saved knows that its transaction raised, and would be inserted anew.
        auto stored = *committed ? find(Weeg2::code, saved.wg_code) : std::nullopt;
        // Not committed, gone since, or its code now used by another weighing: in each case the
        // driver is sent to the office.
        if (!stored || !isTheSame(*stored, saved))
            return SaveOutcome{.refusal = "Error.Ga naar bureau"};
        // The steps that waited for the lost commit, such as the photo and the loader's order, are
        // handed over again here.
        for (const auto& action : doubt.afterwards())
            afterCommit(action);
        return SaveOutcome{.record = std::move(stored), .isSecond = doubtful.isSecond};
    } catch (const ConnectionLostError&) {
        // Losing the server again is no answer either. The doubtful outcome is unchanged, so the
        // caller can ask once more.
        return std::nullopt;
    }
}

// Both weights must be recorded first. The lighter one is the tare, whichever came first: 15000
// and 40000 with a container of 500 give tare 15500 and gross 40000.
void markComplete(Weeg& wg)
{
    wg.wg_type = wg.wg_wgstatus = WeegType::Second;
    wg.wg_status = WeegStatus::Complete;
    wg.wg_tarra = std::min(firstWeight(wg), secondWeight(wg)) + wg.wg_wgcont;
    wg.wg_bruto = std::max(firstWeight(wg), secondWeight(wg));
}

void checkSiloDifference(Weeg& wg)
{
    // With 10000 asked and a net of 10600 the difference is 600 * 100 / 10000 = 6 percent, which
    // is held against the setting. Testing for more than zero also keeps the division valid, and
    // `|=` keeps an error that was flagged earlier.
    const Decimal asked = Decimal::leading(wg.wg_info1);
    if (!wg.wg_silo.isEmpty() && asked > 0)
        wg.wg_error |= ((wg.wg_netto - asked).abs() * 100 / asked).rounded(2) > sysvar.autocyclus_silomaxverschil;
}

void chooseTicket(Weeg& wg, const Aanduid& map)
{
    // Tickets set per indicator do not depend on completeness; the general settings do, so call
    // this after markComplete().
    wg.wg_printer = sysvar.prtgse ? map.ad_printer : isComplete(wg) ? sysvar.prtbadge : sysvar.prtbadge4;
    wg.wg_layout = sysvar.prtgse ? map.ad_ticket : isComplete(wg) ? sysvar.lybadge : sysvar.lybadge4;
}

} // namespace quendral
