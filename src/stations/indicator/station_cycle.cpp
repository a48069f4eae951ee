/*
 * Builds the status line of a running cycle from its state, or from its wait for the bridge, which
 * takes precedence. Texts are translated at each call.
 */
#include "stations/indicator/station_cycle.h"

#include "lib/translation/translation.h"

namespace quendral {
namespace {

QString stateText(CycleState state)
{
    using enum CycleState;
    switch (state) {
    case AwaitBadge: return translated("WEEGCYCLUS GESTART, WACHT OP BADGE");
    case AwaitKeypadIdentification: return translated("WEEGCYCLUS GESTART, WACHT OP BADGE VIA GSE");
    case AwaitKeypadProduct: return translated("WEEGCYCLUS GESTART, WACHT OP PRODUKT VIA GSE");
    case CheckBadge: return translated("CONTROLE BADGE");
    case ConfirmedInputs:
    case PlainInputs: return translated("INPUT DATA");
    case TerminalInputs: return translated("INPUT BADGE");
    case ChooseInput: return translated("CONTROLE");
    case ContainerOnTerminal: return translated("INPUT CONTAINER");
    case ContainerOnKeypad: return translated("INPUT CONTAINER GSE");
    case Product: return translated("INPUT PRODUCT");
    case ShowProduct:
    case ShowOrigin: return translated("WACHTEN OP BEVESTIGING");
    case Origin: return translated("INPUT ORIGINE");
    case CheckPhotocells: return translated("CONTROLE FOTOCELLEN");
    case AwaitWeight: return translated("WACHT OP STABIEL GEWICHT");
    case Save: return translated("AFWERKEN REGISTRATIE");
    case FirstTicket: return translated("PRINTEN TICKET");
    case Done: return translated("BEWAREN REGISTRATIE");
    // States without a text of their own end here, and the empty result makes `cycleStatus` leave
    // out the direction too.
    default: return {};
    }
}

} // namespace

// Empty until a factory is assigned; calling an empty `std::function` throws, so test it first.
std::function<std::unique_ptr<StationCycle>(PolledStation&)> makeStationCycle;

QString cycleStatus(const WeighingCycle& cycle, bool waitsForBridge, const QString& heldBy)
{
    const QString wait = heldBy.isEmpty() ? translated("WACHT OP VRIJE WEEGBRUG")
                                          : translated("WACHT: BEZET DOOR %1").arg(heldBy.toUpper());
    // A wait for the bridge shows even in a state that has no text.
    const QString text = waitsForBridge ? wait : stateText(cycle.state);
    // With direction "X", state `Save` gives "AFWERKEN REGISTRATIE (X)" if untranslated; an empty
    // text stays empty instead of becoming " (X)".
    return text.isEmpty() ? text : text + " (" + cycle.direction + ')';
}

} // namespace quendral
