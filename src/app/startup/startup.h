#pragma once

#include "app/presence/presence.h"
#include "app/presence/single_instance.h"
#include "lib/dossier/dossier.h"

#include <optional>

namespace quendral {

/// Takes the program from nothing open to a user who is logged in to a dossier that is up to date, and keeps that
/// dossier open for as long as it lives.
class Startup {
public:
    enum class Outcome { AnotherPass, LoggedIn, Cancelled, Failed, ProgramUpdated };

    /// Without a dossier or a log-in name, those of tmq.ini count; failing those, the user is asked.
    explicit Startup(const QString& dossier = {}, const QString& user = {});

    /// Does what is next: the log-in, or one piece of work that needs the dossier alone. A pass asks for another only
    /// when it has got further or the user has had the chance to stop.
    Outcome pass();

    /// Dossier and user were both given, so there may be nobody to answer a question.
    bool isUnattended() const { return m_isUnattended; }
    /// The guard against a second copy on this workstation, which the log-in has claimed; none for the invoicing
    /// package until claimPackageInstance() has taken one.
    SingleInstance* instance() { return m_instance ? &*m_instance : nullptr; }
    /// For the invoicing package, which keeps to one copy only when its dossier says so (`ms_eendos`), under the
    /// package's name: false, once the user has been told, when another copy already runs.
    bool claimPackageInstance();

private:
    bool installUpdate();
    Outcome chooseDossier();
    Outcome enterDossier();
    /// Refuses a dossier without a database, or whose database a newer version has changed; otherwise its state.
    SchemaState openDossier();
    void closeDossier();
    /// Takes the dossier and the program folder for this workstation alone, until closeDossier().
    bool database_open_excl();
    /// Lets go of the dossier, shows who is in the way and asks whether to try again.
    bool triesAgain(const QString& question, const QString& caption = {});

    Outcome update();
    Outcome repair();
    Outcome optimise();
    /// Ends a log-in mode, so that the next pass logs in normally.
    Outcome modeDone();
    Outcome logIn();
    /// False, once the user has been told, when another copy already runs for this dossier's firm.
    bool isOnlyCopy();
    bool isOnlyCopy(const QString& caption);
    bool joinTheOthers();

    QString m_name;
    QString m_user;
    bool m_isUnattended;
    bool m_updateSeen = false;
    std::optional<Dossier> m_dossier;
    Presence m_presence;
    std::optional<SingleInstance> m_instance;
};

/// What the invoicing package's windows say until its log-in is done, in the language of the moment.
void sayInvoicingPackageStarts();

/// After the log-in: reads the languages, the settings and the device tables of the open dossier; the invoicing
/// package reads no devices.
void loadDossierSettings();

/// Whether an ini file asks the invoicing package for its fast log-in: a line FASTLOGIN, whatever its value. It then
/// takes the first dossier, or the second when the first is the base dossier, without asking.
bool asksForFastLogin(const QString& iniFile);

} // namespace quendral
