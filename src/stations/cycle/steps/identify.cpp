// Who is on the bridge, and whether they may weigh.

#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/log.h"
#include "platform/db/data.h"
#include "schema/codes/badges.h"
#include "stations/cycle/unattended_cycle.h"
#include "stations/handover/outside_badges.h"
#include "weighing/rules/access/badges.h"

namespace quendral {
namespace {

constexpr auto badgeAcceptedEvent = "B";

// A match on the number plate goes before one on the identification, and badges in the state Free
// are passed over in both.
std::optional<Badges> usableBadgeFor(const QString& identification)
{
    const Condition isInUse = col(&Badges::bd_toestand) != Toestand::Free;
    const auto byPlate = Cursor(Badges::nrplaat).range(identification).where(isInUse).firstRecord();
    return byPlate ? byPlate : Cursor(Badges::identificatie).range(identification).where(isInUse).firstRecord();
}

/// "Check plate": gives `number` the badge of a plate or identification, or an empty text, now or later.
void cyclus_identificatie_controle_nrplaat(const QString& typed, const std::shared_ptr<std::optional<QString>>& number)
{
    constexpr int plateWidth = 20;
    const QString identification = typed.left(plateWidth).trimmed();
    // The answer comes at once when the badge is known, or when no badge may be made for an
    // unknown one. An empty text then stands for unknown.
    if (const auto known = usableBadgeFor(identification); known || !sysvar.autocyclus_badge_aanmaken) {
        *number = known ? known->bd_badgenr : QString();
        return;
    }
    // The callback holds the result weakly: once the cycle has dropped its question, a late answer
    // finds nothing to write to and makes no badge.
    lookUpOutsideBadge(identification, [identification, wanted = std::weak_ptr(number)](std::optional<Badges> found) {
        const auto number = wanted.lock();
        if (!number)
            return;
        *number = QString();
        // The empty answer is already in place, so a badge that cannot be created still ends the
        // waiting.
        if (found)
            guarded([&] { *number = createBadgeFor(identification, *found); });
    });
}

} // namespace

std::optional<QString> blockedPhotocell(int n)
{
    const Aanduid& map = gse.Regs(n);
    const std::array cells{std::pair(map.ad_foto1, map.ad_fotomess1), std::pair(map.ad_foto2, map.ad_fotomess2),
                           std::pair(map.ad_foto3, map.ad_fotomess3), std::pair(map.ad_foto4, map.ad_fotomess4)};
    const QString active = gse.fotocells(n, map.ad_adfcell);
    // Runs from the last cell to the first, so with cells 2 and 4 both blocked the message of cell
    // 4 is given. A cell that is not mapped is skipped.
    for (int cell = std::ssize(cells) - 1; cell >= 0; --cell) {
        if (cells[cell].first && active[cell] == u'0')
            return cells[cell].second;
    }
    return {};
}

// Called again and again until there is an answer. A null run.identified means that nothing has
// been typed, a pointer to an empty optional that the lookup is still under way, and a filled one
// that the answer is in, even when its text is empty.
void UnattendedCycle::cyclus_identificatie()
{
    if (!run.identified)
        askIdentity();
    if (!run.identified || !*run.identified)
        return;
    // Taking the pointer out resets the question, so a later identification starts afresh.
    row.badge = **std::exchange(run.identified, nullptr);
    run.BevestigKlant = map.ad_bevkl;
    // Only now: when the question was put, the barrier last seen opening could still be the previous truck's.
    if (const int barrier = station.lane.lastbaropen)
        row.direction = barrier == 1 ? Richting::In : Richting::Out;
    driver.clearInputLine();
    go(CycleState::CheckPosition);
}

void UnattendedCycle::askIdentity()
{
    // The photocells and coils are tested before the question is put, and not again while the
    // driver is typing.
    if (!driver.isAsking()) {
        if (!cyclus_fotocellen_controle(CycleState::AwaitKeypadIdentification))
            return;
        // Only once: when the driver is asked again, that line says why.
        if (!std::exchange(run.BadgeGSE, true))
            driver.display({}, sysvar.dsperror);
        // Nothing has been asked yet at this point, so the next call makes the tests again.
        if (!driver.checkcoils())
            return;
    }
    const auto reply = driver.askOnKeypad(IndicatorRequest::RBD, "Input GSE.Badge Nr");
    if (!reply)
        return;
    // Pressing enter on an empty line ends the cycle just as a time-out does.
    if (reply->timedOut || reply->text.isEmpty()) {
        station.resetcyclus();
        refuse("GSE Input.Cyclus afgebroken");
    } else {
        takeIdentity(reply->text.toUpper());
    }
}

void UnattendedCycle::takeIdentity(const QString& typed)
{
    // Each identity gets its own result object, so a lookup that belongs to an earlier one cannot
    // fill in this one.
    run.identified = std::make_shared<std::optional<QString>>();
    // Without this combination of settings the typed text is itself the badge number and no lookup
    // is needed.
    if (map.ad_alfainput && !map.ad_badgeip)
        cyclus_identificatie_controle_nrplaat(typed, run.identified);
    else
        *run.identified = typed;
}

// Gives true only after it has moved the cycle to `next`. On false the cycle has been sent
// elsewhere, so the caller must stop there.
bool UnattendedCycle::cyclus_fotocellen_controle(CycleState next)
{
    bool isClear = true;
    if (map.ad_fotocel_badge_input > 0) {
        // A reader set for the indicator goes before the one of this cycle. When neither is known,
        // the position counts as clear.
        const int reader = map.ad_fotocel_badge_reader > 0 ? map.ad_fotocel_badge_reader : row.reader;
        isClear = reader == 0 || badge.inputactive(reader, map.ad_fotocel_badge_input);
    } else if (const auto message = blockedPhotocell(passage.n)) {
        isClear = false;
        // A kiosk can show which cell is blocked and lets the driver try again; elsewhere the
        // general refusal below is given.
        if (passage.fromKiosk()) {
            tellKiosk(*message);
            go(CycleState::AwaitBadge);
            return false;
        }
    }
    if (isClear)
        go(next);
    else
        refuse("Error.Fotocel niet actief");
    return isClear;
}

void UnattendedCycle::checkBadge()
{
    // Must come before the badge is looked at, because it wipes the product, firm and entries that
    // the steps after it fill in.
    cyclus_init();
    if (sysvar.autocyclus_weegbrug_vrij_na_weging && !station.weegbrug_vrij_na_weging)
        return refuse("Error.Weegbrug niet verlaten na weging");
    // An unknown plate arrives here as an empty number and is refused without a search.
    const auto card = row.badge.isEmpty() ? std::nullopt : find(Badges::badgenr, row.badge);
    if (!card)
        return refuseUnknownBadge();
    cyclus_badge_controle(*card);
    // Comes after the badge check, since that is what selects the badge's output schema.
    outputs.schema.cyclus_set_outputs_schema(badgeAcceptedEvent);
}

void UnattendedCycle::refuseUnknownBadge()
{
    if (run.BadgeGSE)
        driver.showError("Error.Ongeldige Badge!");
    else
        driver.showOnTerminal("Error.Ongeldige Badge!");
    go(run.BadgeGSE ? CycleState::AwaitKeypadIdentification : CycleState::AwaitBadge);
}

/// Someone else may have identified since the last time that this cycle came by here.
void UnattendedCycle::cyclus_init()
{
    // Everything in the run that is not named here falls back to its default, so a field that must
    // survive a new check has to be added to this line.
    run = {.BadgeGSE = run.BadgeGSE, .BevestigKlant = run.BevestigKlant};
    passage.entries = {};
    for (QString* code : {&row.product, &row.origin, &row.destination, &row.container})
        code->clear();
    row.containerWeight = 0;
    row.inputPosition = row.confirmedInputPosition = row.badgeInputPosition = 1;
    row.firm = 0;
}

void UnattendedCycle::cyclus_badge_controle(const Badges& card)
{
    station.eraseerror();
    passage.card = card;
    outputs.schema.useBadgeSchema(card.bd_outputs);
    row.language = languageOrProgram(card.bd_taal);
    row.firm = firmOr(card.bd_firma, card.bd_instprt);
    // A product on the badge is never asked, so this is its one chance to decide the kind.
    const auto product = card.bd_prod.isEmpty() ? std::nullopt : chooseProduct(card.bd_soort, card.bd_prod);
    // The kind that belongs to the badge's product overrules the kind on the badge.
    row.soort = product ? product->soort : card.bd_soort;

    constexpr auto notActive = "Error.Badge niet actief";
    if (card.bd_toestand != Toestand::Free && !card.bd_waitok) {
        outputs.cyclus_start();
        // A badge from the keypad is first shown to the driver. His yes brings him back through
        // CheckBadge with BevestigKlant set, and this second pass goes on to the inputs.
        go(run.BadgeGSE && !run.BevestigKlant ? CycleState::ShowDriver : CycleState::ConfirmedInputs);
    } else if (run.BadgeGSE) {
        refuseOnIndicator(notActive);
    } else if (passage.fromKiosk()) {
        tellKiosk(notActive);
        go(CycleState::Refused);
    } else {
        refuse(card.bd_waitok ? "Error.Badge wacht op bevestiging" : notActive);
    }
}

void UnattendedCycle::showDriver()
{
    const Badges& card = passage.card;
    const QString name = card.bd_klnam.isEmpty() ? card.bd_trnam : card.bd_klnam;
    // The info text is used when the badge has neither a customer's nor a transporter's name.
    const bool showsInfo = name.isEmpty() && !card.bd_info1.isEmpty();
    if (driver.showForConfirmation(showsInfo ? card.bd_info1 : (card.bd_nrplaat + ' ' + name).trimmed()))
        go(CycleState::ConfirmDriver);
}

void UnattendedCycle::confirmDriver()
{
    awaitConfirmation(CycleState::CheckBadge, CycleState::AwaitKeypadIdentification);
    // Reads the state that the line above may just have changed. It becomes true on a yes alone; a
    // cancel, a time-out or no answer yet leaves it false.
    run.BevestigKlant = row.state == CycleState::CheckBadge;
}

} // namespace quendral
