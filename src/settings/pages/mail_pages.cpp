/*
 * Lays out how the mails are sent, what they say and when they go, over the mail settings in
 * sysvar. In message() the switch mailmapi decides which of two sets of account fields shows,
 * while the attachment and the text serve both ways. schedule() stands apart and pairs each
 * weekday with a time.
 */
#include "settings/pages/mail_pages.h"

namespace quendral {

Layout MailPages::message()
{
    Column smtp{
        field("e-mailadres van", sysvar.mailfrom),
        field("SMTP mail server", sysvar.mailsmtp),
        choice("RAS-Connectie", sysvar.mailras, {"Geen"}).named("raslist").allowEmpty().width(16),
    };
    Column mapi{
        field("Gebruiker / profiel", sysvar.mailuser),
        field("paswoord", sysvar.mailpw),
    };
    // The two conditions are opposites on one setting, so one column shows at a time: off gives
    // the server fields, on gives user and password. They show and hide but clear nothing, so what
    // was entered in the hidden column is kept.
    return Column{
        Column{Group{"Verzending", check("email doorsturen via MAPI", sysvar.mailmapi).named("mapi"),
                     smtp.visibleWhen([] { return !sysvar.mailmapi; }),
                     mapi.visibleWhen([] { return sysvar.mailmapi; })},
               Group{
                   "Bijlage",
                   field("bestandslocatie", sysvar.mailpath),
                   check("Bestandsnaam op basis van de datum", sysvar.mailrandomname),
                   check("Ook doorsturen indien geen wegingen", sysvar.mailsendempty),
               }},
        Group{
            "Bericht",
            field("e-mailadres voor", sysvar.mailto).stretch(),
            field("e-mail onderwerp", sysvar.mailsubject).stretch(),
            memo("e-mail tekst (auto)", sysvar.mailbody).lines(5),
            memo("e-mail tekst (filter)", sysvar.mailbodyfilter).lines(5),
        },
    };
}

Layout MailPages::schedule()
{
    // Binds a day's switch and time together, so Monday uses mailmon with mailmontime, and
    // switching a day off leaves its time as it was. The compiler does not notice a switch paired
    // with another day's time.
    const auto day = [this](const QString& caption, bool& sends, QString& time) {
        return Across{check(caption, sends), timeField("", time)};
    };
    return Group{"e-mails automatisch doorsturen op", Matrix{
                                                          {},
                                                          day("Maandag", sysvar.mailmon, sysvar.mailmontime),
                                                          day("Dinsdag", sysvar.mailtue, sysvar.mailtuetime),
                                                          day("Woensdag", sysvar.mailwen, sysvar.mailwentime),
                                                          day("Donderdag", sysvar.mailthu, sysvar.mailthutime),
                                                          day("Vrijdag", sysvar.mailfri, sysvar.mailfritime),
                                                          day("Zaterdag", sysvar.mailsat, sysvar.mailsattime),
                                                          day("Zondag", sysvar.mailsun, sysvar.mailsuntime),
                                                      }};
}

} // namespace quendral
