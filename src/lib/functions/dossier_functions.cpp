/*
 * Makes the functions for translation, code lists, data lookups and settings known by name. Most
 * wrappers only convert arguments, and some pick the overload that suits the number given.
 */
#include "lib/functions/functions.h"

#include "lib/access/permissions.h"
#include "lib/access/register.h"
#include "lib/appl/code_lists.h"
#include "lib/checks/party_checks.h"
#include "lib/dossier/inspection.h"
#include "lib/text/templates.h"
#include "lib/translation/translation.h"
#include "platform/db/areas/by_key.h"

namespace quendral {
namespace {

Value textOfCode(Arguments a)
{
    // With one argument the short call is made, so that KiesTaal's own defaults hold instead of
    // options built from empty arguments.
    if (a.size() == 1)
        return KiesTaal(a[0].text());
    // The third and fifth arguments are switches: any filled value turns them on.
    return KiesTaal(a[0].text(), a[1].text(),
                    {.doNotCreate = !a[2].isEmpty(), .defaultText = a[3].text(), .noDatabase = !a[4].isEmpty()});
}

/// False, true, false ... on successive calls, as for striped lines.
bool alternate()
{
    // Starts as true and is flipped before it is returned, so the first call gives false. The
    // state is shared by all callers and is not reset: a list that begins after an odd number of
    // calls starts with true.
    static bool pv_switch = true;
    return pv_switch = !pv_switch;
}

} // namespace

void registerDossierFunctions()
{
    constexpr FunctionKind lookup = FunctionKind::Lookup;
    registerFunction("KiesTaal", 1, 5, textOfCode);
    registerFunction("translated", 1, 2, [](Arguments a) {
        return a.size() == 1 ? translated(a[0].text()) : translated(a[0].text(), a[1].text());
    });
    registerFunction("shippedName", 1, 2, [](Arguments a) {
        return a.size() == 1 ? shippedName(a[0].text()) : shippedName(a[0].text(), a[1].text());
    });
    expose("Kt", Kt, 5);
    expose("IsVertaald", IsVertaald);
    expose("BadgeTaal", BadgeTaal, 0, lookup);
    expose("TaalEH", TaalEH, 0, lookup);
    // The code is first looked up in the list, and the text found there is then translated.
    registerFunction("logTypeOms", 1, 1, [](Arguments a) { return translated(textOf(lists::tLogTypes, a.code(0))); });
    registerFunction("GetTermijn_Oms", 1, 1,
                     [](Arguments a) { return translated(textOf(lists::tTermijn_Diensten, a.code(0))); });

    // The third argument is passed on as a value, not turned into a code like the others.
    registerFunction(
        "GetDataField", 4, 4, [](Arguments a) { return GetDataField(a.code(0), a.code(1), a[2], a.code(3)); }, lookup);
    registerFunction(
        "RecordExists", 3, 3, [](Arguments a) { return RecordExists(a.code(0), a.code(1), a[2]); }, lookup);
    expose("CheckFieldExist", CheckFieldExist, 0, lookup);

    expose("PerUser", PerUser, 1, lookup);
    expose("RegRead", RegRead, 0, lookup);
    registerFunction(
        "MachineRegisterKey", 1, 1, [](Arguments a) { return MachineRegisterKey(a.code(0)); }, lookup);
    // The last two arguments are fixed here, so a caller by name can set only the first two. Up to
    // four are accepted, but the third and fourth have no effect.
    registerFunction("ControleBTW", 2, 4, [](Arguments a) { return ControleBTW(a[0].text(), a[1].text(), {}, true); });
    expose("VR", VR);
    expose("switch", alternate);
}

} // namespace quendral
