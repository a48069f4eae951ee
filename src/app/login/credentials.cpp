#include "app/login/credentials.h"

#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "platform/base/secrets.h"
#include "platform/db/data.h"
#include "schema/usergrp.h"
#include "schema/users.h"

namespace quendral {
namespace {

/// A pass code that switches an editing mode on.
struct EditingCode {
    const QString& verifier;
    const QString& initials;
    bool allowpropchange = false;
    bool loadproperties = true;
    bool allproperties = false;
    bool vertaal = false;
};

const EditingCode editingCodes[] = {
    {sysvar.passcode_runtime_basic, sysvar.passcode_runtime_basic_user, true, true, false, false},
    {sysvar.passcode_runtime_full, sysvar.passcode_runtime_full_user, true, true, true, false},
    {sysvar.passcode_design_basic, sysvar.passcode_design_basic_user, true, false, false, false},
    {sysvar.passcode_design_full, sysvar.passcode_design_full_user, true, false, true, false},
    {sysvar.passcode_runtime_translation, sysvar.passcode_runtime_translation_user, false, true, false, true},
    {sysvar.passcode_design_translation, sysvar.passcode_design_translation_user, false, true, false, true},
};

QString normalised(const QString& typed)
{
    return typed.trimmed().toUpper();
}

bool matchesPassCode(const QString& verifier, const QString& typed)
{
    return !verifier.isEmpty() && matchesVerifier(verifier, typed);
}

void logInAs(const QString& initials)
{
    appl.user = initials;
    appl.login_loggedin = true;
}

} // namespace

QString passwordVerifier(const QString& typed)
{
    return hashPassword(normalised(typed));
}

bool matchesVerifier(const QString& verifier, const QString& typed)
{
    return passwordMatches(verifier, normalised(typed));
}

bool logInByPassCode(const QString& typed)
{
    if (matchesPassCode(sysvar.passcode_service, typed)) {
        appl.tmq = true;
        logInAs("TMQ");
        return true;
    }
    appl.allowpropchange = appl.allproperties = false;
    appl.loadproperties = true;

    const auto* code =
        std::ranges::find_if(editingCodes, [&](auto& each) { return matchesPassCode(each.verifier, typed); });
    if (code == std::end(editingCodes))
        return false;
    appl.design = true;
    appl.allowpropchange = code->allowpropchange;
    appl.loadproperties = code->loadproperties;
    appl.allproperties = code->allproperties;
    appl.vertaal = code->vertaal;
    logInAs(code->initials);
    return true;
}

void logInSilently(const Users& us)
{
    appl.username = us.us_naam.trimmed();
    if (appl.permissions)
        appl.usergrp = us.us_grp;
    logInAs(us.us_init);
}

void logInFully(const Users& us)
{
    if (appl.permissions) {
        if (const auto group = find(Usergrp::code, us.us_grp))
            appl.advancedaccess = group->ug_adv;
        else if (!Cursor<Usergrp>().first())
            appl.permissions = false;
    }
    appl.allowdelconweeg = us.us_rvl1;
    appl.alloweditweight = us.us_rvl2;
    if (!us.us_taal.isEmpty())
        appl.taal = us.us_taal;
    logInSilently(us);
}

} // namespace quendral
