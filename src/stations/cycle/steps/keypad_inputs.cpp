// What the driver types on the indicator's keypad: customer, product, origin or destination, volume and site.

#include "lib/text/text.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/klpx.h"
#include "stations/cycle/unattended_cycle.h"

namespace quendral {
namespace {

constexpr int codeWidth = 6;

} // namespace

// The values follow the order of the members of SiteQuestion. The member pointers let askSite and
// showSite serve both the origin and the destination.
const UnattendedCycle::SiteQuestion UnattendedCycle::origin{
    Soort::Aanvoer,           &WeighingCycle::origin,      &Badges::bd_herkomst,
    "GSE Input.Oorsprong",    "Error.ongeldige oorsprong", CycleState::ShowOrigin,
    CycleState::ConfirmOrigin};
const UnattendedCycle::SiteQuestion UnattendedCycle::destination{Soort::Afvoer,
                                                                 &WeighingCycle::destination,
                                                                 &Badges::bd_bestem,
                                                                 "GSE Input.Bestemming",
                                                                 "Error.ongeldige bestemming",
                                                                 CycleState::ShowDestination,
                                                                 CycleState::ConfirmDestination};

// Nothing comes back both while the driver is still typing and after a time-out. In the second
// case the cycle has already been moved on, so callers must return without choosing a state
// themselves.
std::optional<QString> UnattendedCycle::typedText(const std::optional<Reply>& reply)
{
    if (reply && reply->timedOut)
        keypadTimedOut();
    return reply && !reply->timedOut ? std::optional(reply->text) : std::nullopt;
}

void UnattendedCycle::keypadTimedOut()
{
    driver.showError("Error.Badge Timeout");
    row.badge.clear();
    run.BadgeGSE = true;
    // With the bridge empty the cycle can end; a vehicle that is still on it is asked to identify
    // again.
    go(bridgeIsFree() ? CycleState::Abandoned : CycleState::AwaitKeypadIdentification);
}

void UnattendedCycle::awaitConfirmation(CycleState ok, CycleState cancel)
{
    const auto answer = driver.confirmation();
    // Tested first, because every other answer that is not Ok counts as a cancel.
    if (answer == Confirmation::TimedOut)
        keypadTimedOut();
    else if (answer)
        go(answer == Confirmation::Ok ? ok : cancel);
}

// The customer

/// Takes that input a step further; false when it is not, or no longer, to be asked.
bool UnattendedCycle::asksCustomer()
{
    // A setting of zero asks the customer for every firm.
    const bool isForThisFirm = map.ad_ipklt_firma == 0 || map.ad_ipklt_firma == row.firm;
    // Input rows count from 1 and the table from 0.
    const Tinputskey& input = inputTables.tInputsKey[InputRow::Customer - 1];
    // The customer is not asked at a second weighing, nor when the badge already names one.
    if (!input.tk_aan || !passage.card.bd_klt.isEmpty() || !isForThisFirm ||
        row.confirmedInputPosition > InputRow::Customer || passage.isweeg2())
        return false;

    // The text to be shown also tells how far this input is: empty means that the customer must
    // still be typed, filled that he must be shown or confirmed.
    if (run.customerShown.isEmpty()) {
        askCustomer(input);
    } else if (!driver.isConfirming()) {
        driver.showForConfirmation(run.customerShown);
    } else if (const auto answer = driver.confirmation()) {
        // Cleared on any answer, so after a cancel the next call asks for the customer again.
        run.customerShown.clear();
        if (answer == Confirmation::Ok)
            ++row.confirmedInputPosition;
        else if (answer == Confirmation::TimedOut)
            keypadTimedOut();
    }
    // Also true in the call that handles the answer. Otherwise the caller would go on at once and
    // overwrite the state that a time-out has just set.
    return true;
}

void UnattendedCycle::askCustomer(const Tinputskey& input)
{
    run.BadgeGSE = true;
    const auto typed = typedText(
        driver.askOnKeypad(IndicatorRequest::RAN, input.tk_prompt, input.tk_coil, input.tk_register, input.tk_lengte));
    if (!typed)
        return;
    const auto customer = find(Klpx::code, NullLead(*typed, codeWidth));
    // The text to be shown stays empty here, so the question is simply put again.
    if (!customer)
        return driver.showError(input.tk_nietgevonden);
    station.eraseerror();
    passage.entries.customer = customer->kl_cod;
    run.customerShown = customer->kl_cod + ' ' + customer->kl_nam;
}

// The product

void UnattendedCycle::askProduct()
{
    if (!passage.card.bd_prod.isEmpty()) {
        // An empty product tells afterProduct that there is nothing to choose, as the badge has
        // already settled the kind and the firm.
        row.product.clear();
        return go(CycleState::AfterProduct);
    }
    run.BadgeGSE = true;
    const auto typed = typedText(driver.askOnKeypad(IndicatorRequest::RPR, "GSE Input.Produkt"));
    if (!typed)
        return;
    const auto chosen = chooseProduct(row.soort, *typed);
    // A product that is out of use is refused like an unknown one, but for three kinds the driver
    // is told the difference.
    if (!chosen || chosen->product.av_buiten_gebruik) {
        const bool saysWhy = chosen && QList{Soort::Aanvoer, Soort::Afvoer, Soort::ByProduct}.contains(row.soort);
        return driver.showError(saysWhy ? "Error.produkt buiten gebruik" : "Error.ongeldig produkt");
    }
    station.eraseerror();
    row.product = *typed;
    go(CycleState::ShowProduct);
}

void UnattendedCycle::showProduct()
{
    // The product was kept as it was typed, so it is looked up again; if it is no longer found,
    // the driver must type another.
    const auto chosen = chooseProduct(row.soort, row.product);
    if (!chosen)
        return go(CycleState::Product);
    if (driver.showForConfirmation(chosen->product.av_code + ' ' + chosen->product.av_oms))
        go(CycleState::ConfirmProduct);
}

void UnattendedCycle::afterProduct()
{
    // Only now: a product that the driver cancels must not have decided the kind or the firm.
    if (const auto chosen = row.product.isEmpty() ? std::nullopt : chooseProduct(row.soort, row.product)) {
        row.soort = chosen->soort;
        // A product without a firm leaves the firm of the badge in place.
        if (const int firm = firmOr(chosen->product.av_firma, chosen->product.av_instprt))
            row.firm = firm;
    }
    // The firm must be settled before this line, since asksCustomer compares it with the setting.
    // While the customer is being asked the state does not change, and this whole step runs again
    // on each call.
    if (map.ad_ipklt_firma == 0 || !asksCustomer())
        go(siteInput());
}

// The site

CycleState UnattendedCycle::siteInput() const
{
    // Without ad_oorsprongbestem the kind plays no part: the origin is asked or nothing is.
    if (!map.ad_oorsprongbestem)
        return map.ad_oorsprong ? CycleState::Origin : CycleState::PlainInputs;
    // With ad_werf the choice depends on the badge not being external. Otherwise it is open to
    // everyone, or to the one customer named in the setting.
    const bool choosesSite = map.ad_werf ? !passage.card.bd_extern
                                         : map.ad_ipwerf_klant.isEmpty() || map.ad_ipwerf_klant == passage.customer();
    if (choosesSite && row.soort == Soort::Aanvoer)
        return CycleState::Origin;
    // Kinds other than Aanvoer and Afvoer have no site to choose and go straight on.
    return choosesSite && row.soort == Soort::Afvoer ? CycleState::Destination : CycleState::PlainInputs;
}

void UnattendedCycle::askSite(const SiteQuestion& site)
{
    // A site on the badge is neither asked nor shown.
    if (!(passage.card.*site.onBadge).isEmpty())
        return go(CycleState::PlainInputs);
    const auto typed = typedText(driver.askOnKeypad(IndicatorRequest::ROR, site.prompt));
    if (!typed)
        return;
    const QString code = NullLead(*typed, codeWidth);
    // An unknown code leaves the state as it is, so the driver gets the same question again.
    if (!siteName(site.soort, code))
        return driver.showError(site.unknown);
    station.eraseerror();
    row.*site.entered = code;
    go(site.show);
}

void UnattendedCycle::showSite(const SiteQuestion& site)
{
    const QString& code = row.*site.entered;
    if (driver.showForConfirmation(code + ' ' + siteName(site.soort, code).value_or(QString())))
        go(site.confirm);
}

// Taken as typed

void UnattendedCycle::askPlainInputs()
{
    // The free site text takes the place of the site questions: it is for external badges, and in
    // some dialects also for indicators that ask neither origin nor destination.
    const bool typesSite =
        passage.card.bd_extern || (!dialect.siteTextOnlyWhenExternal && !(map.ad_oorsprong || map.ad_oorsprongbestem));
    // Gives the place where a row's text is stored, or null for a row that is not asked here.
    const auto entryOf = [&](int place) -> QString* {
        if (place == InputRow::Volume)
            return &passage.entries.volume;
        return place == InputRow::SiteText && typesSite ? &passage.entries.site : nullptr;
    };
    // Handles one input per call: the first row that is still open is asked and the method
    // returns. The rows must be in ascending order, because a lower row after a higher one would
    // be passed over.
    for (const Tinputs& input : inputTables.tInputs) {
        QString* const entry = entryOf(input.ti_rij);
        if (passage.isweeg2() || !input.ti_aan || input.ti_rij < row.inputPosition || !entry)
            continue;
        run.BadgeGSE = true;
        const auto reply = driver.askOnKeypad(IndicatorRequest::RAN, input.ti_prompt, input.ti_coil, input.ti_register,
                                              input.ti_lengte);
        if (const auto typed = typedText(reply)) {
            *entry = *typed;
            // After row 3 the position becomes 4, so the next call skips rows 1 to 3.
            row.inputPosition = input.ti_rij + 1;
            station.eraseerror();
        }
        // Returns after a time-out too, so that the state set by typedText is not overwritten
        // below.
        return;
    }
    // Reached when no row is left to ask, which at a second weighing is at once.
    driver.showOnTerminal("Badge Input.Weging  bezig");
    go(CycleState::CheckPhotocells);
}

} // namespace quendral
