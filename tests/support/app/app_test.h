#pragma once

#include "app/login/credentials.h"
#include "app/modules.h"
#include "lib/editions/edition.h"
#include "schema/usergrp.h"
#include "schema/users.h"
#include "support/ui/form_test.h"

namespace quendral {

/// The forms and commands of all modules, before anyone has logged in.
class AppTest : public FormTest {
protected:
    explicit AppTest(ShippedRows rows = ShippedRows::None) : FormTest(rows)
    {
        clearFormRegistry(); // FormTest registered those of ui
        registerModules();
        appl.user = appl.username = {};
        appl.loginok = appl.login_loggedin = appl.loadproperties = false;
        appl.permissions = true;
    }

    /// The editions live outside the form registry; the next test of this process registers them again.
    ~AppTest() override { clearEditions(); }

    /// A user of the group WEGERS, who speaks French and has both weighing rights.
    static void addUser(const QString& name, const QString& password = {})
    {
        Users us;
        us.us_naam = name;
        us.us_init = name.left(3);
        us.us_grp = "WEGERS";
        us.us_taal = "F";
        us.us_rvl1 = us.us_rvl2 = true;
        us.us_paswoord = passwordVerifier(password);
        insert(us);
    }

    static void addGroup(const QString& code)
    {
        Usergrp ug;
        ug.ug_code = code;
        ug.ug_defopen = ug.ug_adv = true;
        insert(ug);
    }
};

} // namespace quendral
