#include "app/login/login.h"

#include "app/form_names.h"
#include "app/login/credentials.h"
#include "app/login/password_change.h"
#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "platform/base/os/system.h"
#include "platform/base/secrets.h"
#include "platform/db/data.h"
#include "printing/form_names.h"
#include "schema/users.h"

#include <QLayout>
#include <QWidget>

namespace quendral {
namespace {

QStringList loginNames()
{
    QStringList names;
    for (const Users& us : Cursor(Users::naam))
        names << us.us_naam;
    return names;
}

/// Such as came in with imported users.
void hashClearPasswords()
{
    for (Users& us : Cursor<Users>()) {
        if (!us.us_paswoord.isEmpty() && !isPasswordHash(us.us_paswoord)) {
            us.us_paswoord = passwordVerifier(us.us_paswoord);
            update(us);
        }
    }
}

std::optional<Users> userNamed(const QString& name)
{
    return name.isEmpty() ? std::nullopt : find(Users::naam, name);
}

} // namespace

bool logsInUnasked(const QString& name)
{
    const auto us = userNamed(name.trimmed().toUpper());
    return us && us->us_paswoord.isEmpty();
}

bool tmqLogin::Init()
{
    setResult(true);
    const QString given = parameter(1).text().trimmed();
    if (const auto us = userNamed((given.isEmpty() ? systemUserName() : given).toUpper())) {
        usernaam = us->us_naam;
        if (!given.isEmpty() && us->us_paswoord.isEmpty()) { // logsInUnasked(given), with the user at hand
            logInSilently(*us);
            setResult(false);
            return false;
        }
    }
    hashClearPasswords();
    sysvar.load(); // The pass codes are settings.
    return StartDialog::Init();
}

QString tmqLogin::subtitle() const
{
    return translated("Dossier") + ' ' + appl.dossier;
}

Layout tmqLogin::layout()
{
    return Column{choice("Login Naam", usernaam, loginNames()).untranslated().stretch().named("usernaam"),
                  Across{passwordField(*this, "Paswoord", userpaswoord).as(m_password).named("userpaswoord"),
                         button("Aanpassen", [this] { changePassword(); }).tabStop(false).named("btPassword")},
                  modes(),
                  Buttons{button("", [this] { withoutTimeOut([] { runForm(forms::tmqloadprinters); }); })
                              .icon("printer")
                              .toolTip("Printers instellen")
                              .named("btPrinters"),
                          button("<<", [this] { toggleModes(); })
                              .captionFrom([this] { return m_showsModes ? ">>" : "<<"; })
                              .toolTip("Manier van inloggen")
                              .named("btModes"),
                          okButton([this] { return tryLogIn(); }).byDefault(), cancelButton()}};
}

Layout tmqLogin::modes()
{
    const Binding logtype([] { return static_cast<int>(appl.logtype); },
                          [](const Value& mode) { appl.logtype = static_cast<LogType>(mode.integer()); });
    const Choices choices{{LogType::Normal, "Standaard inloggen"},
                          {LogType::Repair, "Inloggen met herstelling bestanden"},
                          {LogType::RereadUpdate, "Inloggen en laatste update inlezen"},
                          {LogType::Pack, "Inloggen en database optimaliseren"},
                          {LogType::Exclusive, "Exclusief inloggen"}};
    return Group("Manier van inloggen", options("", logtype, choices).vertical().named("logtype")).visibleWhen([this] {
        return m_showsModes;
    });
}

bool tmqLogin::initvar()
{
    if (!usernaam.isEmpty())
        m_password->setFocus();
    return true;
}

void tmqLogin::unload()
{
    StartDialog::unload();
    m_password->setValue("");
    setResult(!appl.login_loggedin);
}

bool tmqLogin::tryLogIn()
{
    if (logInByPassCode(userpaswoord))
        return true;
    const auto us = userNamed(usernaam);
    if (!us)
        return false;
    if (matchesVerifier(us->us_paswoord, userpaswoord)) {
        logInFully(*us);
        return true;
    }
    if (--retrys == 0)
        return true;
    Dsp_Message(KiesTaal("_SYSTEEM.Login1"), MessageKind::Warning);
    m_password->setValue("");
    m_password->setFocus();
    return false;
}

void tmqLogin::changePassword()
{
    auto us = userNamed(usernaam);
    if (!us)
        return;
    withoutTimeOut([&] {
        const QString verifier = runForm(forms::chpw, {us->us_paswoord}).text();
        if (verifier == PasswordChange::unchanged)
            return;
        us->us_paswoord = verifier;
        update(*us);
    });
}

void tmqLogin::toggleModes()
{
    m_showsModes = !m_showsModes;
    refreshform();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    window()->resize(window()->width(), window()->sizeHint().height());
}

} // namespace quendral
