#include "stations/readers/access_check.h"

#include "devices/frames/badge_frames.h"
#include "devices/hubs/badge.h"
#include "devices/hubs/gse.h"
#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/badges.h"
#include "schema/codes/badges.h"
#include "schema/codes/weighing.h"
#include "schema/weeg2.h"
#include "stations/readers/badge_check.h"
#include "weighing/rules/access/adr.h"
#include "weighing/rules/access/badges.h"

namespace quendral {
namespace {

constexpr int pinLength = 6;
/// The beep of a load and unload point, in seconds.
constexpr int loadingBeep = 5;

/// A badge at a reader, as far as the checks of its direction need it.
struct Visit {
    int reader;
    const QString& number;
    Badges& card;
    const Badgepar& par;
    bool pinEntered;
    int kind = 0;
    QString plate{};
    QString trailer{};
    QString driver{};
};

Cursor<Weeg2> bufferedOfPlate(const QString& plate, const char* status)
{
    return Cursor(Weeg2::plateopen)
        .where(col(&Weeg2::wg_nrplaat) == plate && col(&Weeg2::wg_transfer) == false &&
               col(&Weeg2::wg_status) == status);
}

void grant(AccessVerdict& verdict, const Visit& visit, const char* message)
{
    verdict.accepted = true;
    verdict.message = message;
    verdict.output = visit.par.bp_output;
}

/// Asks the PIN, unless the holder has just typed it or the card has none. False when the checks may go on.
bool asksPin(AccessVerdict& verdict, const Visit& visit, bool traced)
{
    if (visit.pinEntered || visit.card.bd_paswoord.isEmpty())
        return false;
    gse.messageadd("Controle paswoord (1)");
    const QString prompt = KiesTaal(verdict.language, "badge_controle.paswoord");
    // A slot that holds another question leaves the driver to present the badge again.
    if (badge.setrequest(visit.reader, BadgeRequest::RCD, prompt, pinLength)) {
        if (traced)
            gse.messageadd("Controle paswoord (2)");
        verdict.asksPin = true;
    }
    return true;
}

/// The checks of a driver or pedestrian coming in.
void enter(AccessVerdict& verdict, Visit& visit, bool withVehicle)
{
    Badges& card = visit.card;
    if (withVehicle) {
        verdict.message = ControleAdr({visit.plate, visit.trailer, visit.driver});
        if (!verdict.message.isEmpty())
            return;
    }
    if (!card.bd_groep.isEmpty() && !BadgeControleTijdzone(card.bd_groep))
        verdict.message = "Badge controle.Buiten tijdzone";
    else if (card.bd_tccontroleopterrein && card.bd_tcopterrein)
        verdict.message = "Badge controle.niet uitgebadgt";
    else if (!asksPin(verdict, visit, withVehicle)) {
        if (withVehicle)
            gse.messageadd("Controle paswoord (2)");
        grant(verdict, visit, "Badge controle.toegang in ok");
        card.bd_tcopterrein = true;
        if (withVehicle)
            card.bd_tcweging = false;
    }
}

/// The checks of a truck leaving; gives the weighings to import once the exit is stored.
std::vector<Weeg2> leave(AccessVerdict& verdict, Visit& visit)
{
    Badges& card = visit.card;
    verdict.message = ControleAdr({visit.plate, visit.trailer, visit.driver, card.bd_container1});
    if (!verdict.message.isEmpty())
        return {};
    auto complete = bufferedOfPlate(visit.plate, WeegStatus::Complete);
    if (card.bd_tccontroleopterrein && !card.bd_tcopterrein)
        verdict.message = "Badge controle.niet ingebadgt";
    else if (card.bd_tccontroleweginguitgevoerd && complete.isEmpty())
        verdict.message = "Badge controle.geen weging uitgevoerd";
    else if (card.bd_tccontrolewegingafgewerkt && !bufferedOfPlate(visit.plate, WeegStatus::Open).isEmpty())
        verdict.message = "Badge controle.weging niet afgewerkt";
    else if (card.bd_controle_laatste_melding && !card.bd_laatste_melding.isEmpty())
        verdict.message = "Badge.foutmelding op badge";
    if (!verdict.message.isEmpty())
        return {};

    grant(verdict, visit, "Badge controle.toegang uit ok");
    card.bd_tcopterrein = false;
    card.bd_tcweging = false;
    return sysvar.autoimport ? complete.all() : std::vector<Weeg2>();
}

void walkOut(AccessVerdict& verdict, Visit& visit)
{
    if (visit.card.bd_tccontroleopterrein && !visit.card.bd_tcopterrein) {
        verdict.message = "Badge controle.niet ingebadgt";
        return;
    }
    grant(verdict, visit, "Badge controle.toegang uit ok");
    visit.card.bd_tcopterrein = false;
}

void loadOrUnload(AccessVerdict& verdict, const Visit& visit)
{
    const bool hasFirst = !Cursor(Weeg2::badgedat)
                               .where(col(&Weeg2::wg_badge) == visit.number && col(&Weeg2::wg_transfer) == false &&
                                      col(&Weeg2::wg_status) == WeegStatus::Open)
                               .isEmpty();
    if (!hasFirst) {
        verdict.message = "Badge controle.geen 1st weging uitgevoerd";
        return;
    }
    verdict.accepted = true;
    const Badgepar& par = visit.par;
    if (visit.kind == Soort::Aanvoer) {
        verdict.output = par.bp_output_lossen;
        verdict.output2 = par.bp_output_lossen2;
        verdict.beep = loadingBeep;
        verdict.message = "Badge controle.Lossen ok";
    } else if (visit.kind == Soort::Afvoer) {
        verdict.output = par.bp_output_laden;
        verdict.output2 = par.bp_output_laden2;
        verdict.beep = loadingBeep;
        verdict.message = "Badge controle.Laden ok";
    }
}

/// The plates come from the reader's tag reader when the site and the card use one. False when it saw none.
bool takePlates(Visit& visit)
{
    Badges& card = visit.card;
    const int tagReader = visit.par.bp_tagreader;
    if (sysvar.tagreaders_gebruiken && !card.bd_taginfo_niet_gebruiken && tagReader != 0 &&
        !readTagPlates(card, tagReader))
        return false;
    visit.plate = card.bd_nrplaat;
    visit.trailer = card.bd_nrplaat_oplegger;
    return true;
}

std::vector<Weeg2> decide(AccessVerdict& verdict, Visit& visit)
{
    Badges& card = visit.card;
    const QString direction = visit.par.bp_richting;
    if (card.bd_toestand == Toestand::Free && direction != Richting::BadgeSetUp) {
        verdict.message = "Badge controle.badge buiten gebruik";
        return {};
    }
    // A truck that comes to unload what it was to take away counts as incoming.
    visit.kind = card.bd_soort == Soort::Afvoer && card.bd_overladen ? Soort::Aanvoer : card.bd_soort;
    if (!takePlates(visit))
        verdict.message = "Badge.Tag info onjuist";
    visit.driver = card.bd_chauffeur;
    if (!card.bd_taal.isEmpty())
        verdict.language = card.bd_taal;
    gse.messageadd("Controle paswoord (0)");
    if (!verdict.message.isEmpty())
        return {};

    if (direction == Richting::In)
        enter(verdict, visit, true);
    else if (direction == Richting::PedestrianIn)
        enter(verdict, visit, false);
    else if (direction == Richting::Out)
        return leave(verdict, visit);
    else if (direction == Richting::PedestrianOut)
        walkOut(verdict, visit);
    else if (direction == Richting::Loading)
        loadOrUnload(verdict, visit);
    else if (direction == Richting::BadgeSetUp) {
        deskRequested({DeskRequest::Kind::AskState, visit.number});
        verdict.accepted = true;
    } else
        verdict.message = "Badge controle.badge niet geconfigureerd";
    return {};
}

} // namespace

std::function<void(const DeskRequest&)> deskRequested = [](const DeskRequest&) {};

AccessVerdict badgeAccess(int reader, const QString& number, bool pinEntered)
{
    AccessVerdict verdict{.language = appl.taal};
    const Badgepar& par = badge.ParRec(reader);
    const bool isSetUpDesk = par.bp_richting == Richting::BadgeSetUp;

    // A number that no card can hold is refused, also at the desk, which would otherwise offer to enter it.
    if (!terminal::isBadgeNumber(number)) {
        verdict.message = "Badge controle.Badge ongeldig";
        return verdict;
    }
    auto card = find(Badges::badge, number);
    if (card)
        rememberBadgeLanguage(number, card->bd_taal);
    const auto lock = card ? Lock::tryTake(*card) : std::nullopt;
    if (!lock) {
        // The desk enters an unknown or busy card by hand, on the operator's screen and not in this tick.
        if (isSetUpDesk)
            deskRequested({DeskRequest::Kind::Enter, number});
        else
            verdict.message = card ? "Badge controle.badge in gebruik" : "Badge controle.Badge ongeldig";
        return verdict;
    }

    Visit visit{reader, number, *card, par, pinEntered};
    const std::vector<Weeg2> imports = transaction([&] {
        std::vector<Weeg2> complete = decide(verdict, visit);
        if (verdict.accepted)
            card->bd_laatste_melding = {};
        update(*card, OnConflict::Overwrite);
        return complete;
    });
    // Each is copied on its own: one that fails stays in the buffer, and the exit stands.
    for (Weeg2 weighing : imports)
        badge_weging_import(weighing);
    return verdict;
}

bool badge_weging_import(Weeg2& weighing)
{
    return weighing.wg_status == WeegStatus::Complete && appl.insert_weeg(weighing);
}

} // namespace quendral
