/*
 * Takes the start-up forward one pass() at a time: each call does one piece of work and its
 * outcome tells the caller whether another pass is wanted. The first pass looks for a waiting
 * update package; after that a pass either settles which dossier to use, or opens it and goes on
 * to the work that its schema or `appl.logtype` asks for, or to the log-in. Work that needs the
 * dossier alone claims it through database_open_excl(), and closeDossier() gives everything back.
 * Until `appl.loginok` is set, a pass that has tried to open a dossier does not leave it open.
 */
#include "app/startup/startup.h"

#include "app/form_names.h"
#include "app/login/login.h"
#include "app/maintenance/maintenance.h"
#include "app/presence/timed_message.h"
#include "app/presence/user_log.h"
#include "app/startup/dossier_chooser.h"
#include "app/window/main_window.h"
#include "invoicing/rules/discount_matrix.h"
#include "invoicing/stock/central_stock.h"
#include "lib/access/register.h"
#include "lib/appl/appl.h"
#include "lib/exchange/export_marks.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/progress.h"
#include "lib/maintenance/update_package.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/setting.h"
#include "lib/settings/sysvar.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/upkeep/upkeep.h"
#include "schema/f_sysvar.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>

#include <cstdio>

namespace quendral {

namespace {

using Outcome = Startup::Outcome;

// Kept in Dutch and translated where it is asked, because a constant gets its value before any
// language has been loaded.
const QString programInUse = "Programma is in gebruik, wenst u opnieuw te proberen ?";

/// What to do about a dossier that does not open.
QString adviceOn(const std::exception& error)
{
    // The type of the error decides; what matches none of the three tests gets the general advice
    // on name, rights and disk space.
    if (dynamic_cast<const NewerDatabaseError*>(&error))
        return translated("Installeer de nieuwste versie van het programma op dit werkstation.");
    // An update fails on duplicate keys when it makes their index unique.
    if (dynamic_cast<const DamagedError*>(&error) || dynamic_cast<const DuplicateError*>(&error))
        return translated("Herstel het dossier (F9 bij de keuze van het dossier) of zet de reservekopie terug.");
    // pass() makes good this promise: it catches a lost connection ahead of the other errors and
    // asks for another pass when goesOnAfter() agrees.
    if (dynamic_cast<const ConnectionLostError*>(&error))
        return translated("Kijk de server en het netwerk na. Met OK wordt het opnieuw geprobeerd.");
    return translated("Kijk de naam van het dossier, de toegangsrechten en de vrije ruimte na.") + '\n' +
           translated("Een nieuw dossier maakt u met: quendral-admin create NAAM");
}

// Also writes the error to the log, so callers need not. The text has three paragraphs: which
// dossier, what went wrong, and what to do about it.
QString explanation(const QString& dossier, const std::exception& error)
{
    logError(dossier + ": " + error.what());
    const QString heading = translated("Dossier %1 kan niet worden geopend.").arg(dossier);
    return QStringList{heading, errorText(error), adviceOn(error)}.join("\n\n");
}

/// The user has cancelled long work.
struct Stopped {};

/// Runs work that walks all tables, and names each in `text`. False when the user has cancelled it.
bool overAllTables(const QString& text, const std::function<void(const TableProgress&)>& work)
{
    // Made at the first table, because only the callback learns the total. Work that meets no
    // table therefore shows no progress.
    std::optional<Progress> progress;
    try {
        work([&](const Table& table, int, int total) {
            if (!progress)
                progress.emplace(QString(), total);
            progress->setText(text.arg(table.name()));
            // The callback returns nothing, so a throw is its way to end the walk. Stopped has no
            // base class, which keeps handlers for Error from taking a cancellation for a failure.
            if (!progress->step())
                throw Stopped();
        });
        return true;
    } catch (const Stopped&) {
        return false;
    }
}

// Rebuilds before it checks, so that only damage the rebuild did not cure is reported. When the
// user cancels the first walk the second does not start, and a cancelled check reports nothing. Of
// 25 findings the error names the first 10.
void repairTables(Database& database)
{
    QStringList damage;
    const auto rebuild = [&](const TableProgress& progress) { reindex(database, progress); };
    const auto check = [&](const TableProgress& progress) { damage = checkIntegrity(database, progress); };
    if (overAllTables(translated("Herstellen %1 .."), rebuild) &&
        overAllTables(translated("Controleren %1 .."), check) && !damage.isEmpty())
        throw DamagedError("De databank is beschadigd\n" + damage.mid(0, 10).join(u'\n'));
}

/// The first firm's name as the dossier stores it, since the guard against a second copy comes before the settings.
QString storedFirm()
{
    // The setting only lends its name for the key here; the value comes straight from the row,
    // without trailing spaces. When the row is missing, the value in memory counts.
    const Setting& firm = *settingAt(&sysvar.firma1);
    const auto row = find(F_sysvar::code, firm.name.toUpper(), QString(), QString());
    return row ? trimRight(row->sv_valuec) : sysvar.firma1;
}

/// A site can put a program of its own there, to raise the alarm.
void startErrorProgram()
{
    // Without that file nothing happens. The program is started detached, so this one does not
    // wait for it.
    if (const QString program = resolvePath("ERROR.EXE", appl.exedir); QFile::exists(program))
        QProcess::startDetached(program, {"1"});
}

} // namespace

// What the arguments leave empty is filled in from `appl` first, so a start also counts as
// unattended when both names come from there. A dossier chosen later does not change that. The
// last member is worked out from the first two and must stay declared after them.
Startup::Startup(const QString& dossier, const QString& user)
    : m_name(dossier.isEmpty() ? appl.dossier : dossier),
      m_user(user.isEmpty() ? appl.login_name : user),
      m_isUnattended(!m_name.isEmpty() && !m_user.isEmpty())
{
}

Outcome Startup::pass()
{
    // The flag is set before the package is looked at, so an update that was refused or failed
    // does not come up again on the next pass.
    if (!std::exchange(m_updateSeen, true) && installUpdate())
        return Outcome::ProgramUpdated;
    if (m_name.isEmpty())
        return chooseDossier();

    // Stands before the try block, so it covers the returns of enterDossier() as well as those of
    // the handlers. A return that asks for another pass closes the dossier too, and the next pass
    // opens it afresh.
    const auto leaveUnlessLoggedIn = qScopeGuard([this] {
        if (!appl.loginok)
            closeDossier();
    });
    try {
        return enterDossier();
    } catch (const ConnectionLostError& error) {
        // After a power cut the server may well be the slower of the two.
        return goesOnAfter(15s, explanation(m_name, error)) ? Outcome::AnotherPass : Outcome::Failed;
    } catch (const LockedError&) {
        // The box waits for an answer; closing first keeps the dossier from being held for as long
        // as it stands there.
        closeDossier();
        Dsp_Message(translated("Programma kan niet worden geopend, database is in gebruik"), MessageKind::Warning);
    } catch (const Error& error) {
        closeDossier();
        Dsp_Message(explanation(m_name, error), MessageKind::Error);
    }
    return Outcome::Failed;
}

// True only after a package has been installed, which ends the start-up. Without a package, after
// a refusal or after a failed installation the pass simply goes on.
bool Startup::installUpdate()
{
    if (!updatePackageWaits())
        return false;
    // No dossier is open yet, so only the status file is claimed here. An attended start keeps
    // trying for as long as the user says yes.
    while (!database_open_excl()) {
        if (m_isUnattended) {
            tellFor(5s, translated(updateWaitsText));
            return false;
        }
        if (!triesAgain(translated(programInUse), translated("Update programma inlezen")))
            return false;
    }
    // Made once the file is held. It lets go after success and failure alike, before the rest of
    // the start-up needs the file.
    const auto release = qScopeGuard([this] { m_presence.statusfile_close(); });
    try {
        installUpdatePackage();
        return true;
    } catch (const Error& error) {
        // A bad package must not keep an unattended site from starting.
        logError(error.message());
        tellFor(15s, errorText(error));
        return false;
    }
}

Outcome Startup::chooseDossier()
{
    if (dossierNames().isEmpty()) {
        Dsp_Message(
            translated("Er staat geen dossier in %1.\n\nMaak er een met: quendral-admin create NAAM").arg(appl.exedir),
            MessageKind::Error);
        return Outcome::Failed;
    }
    if (ms_fastlogin) {
        const QStringList names = dossierNames();
        // When BASE.DOS comes first of three names, the second is taken. When it is the only one,
        // it is taken itself.
        const bool baseFirst = names.size() > 1 && sameName(names.first(), "BASE.DOS");
        m_name = names.at(baseFirst ? 1 : 0);
        return Outcome::AnotherPass;
    }
    m_name = runForm(forms::licqndl).text();
    // A chooser that has timed out returns a marker instead of a name, and that must not be opened
    // as a dossier.
    return m_name.isEmpty() || m_name == tmqLicentie::timedOutResult ? Outcome::Cancelled : Outcome::AnotherPass;
}

Outcome Startup::enterDossier()
{
    // An outdated schema is dealt with before the mode is even looked at.
    if (openDossier() == SchemaState::Outdated)
        return update();

    switch (appl.logtype) {
    case LogType::Normal: break;
    case LogType::Repair: return repair();
    case LogType::RereadUpdate: return update();
    case LogType::Pack: return optimise();
    case LogType::Exclusive:
        // Whoever does not want to wait any longer loses the mode, and the next pass is an
        // ordinary log-in.
        if (!database_open_excl())
            return triesAgain(KiesTaal("_SYSTEEM.Update11")) ? Outcome::AnotherPass : modeDone();
        // The log-in follows in this same pass, with the dossier still held alone. The mode is
        // cleared first, because logIn() reads any mode but Normal as a reason for another pass.
        appl.login_exclusive = true;
        appl.logtype = LogType::Normal;
    }
    return logIn();
}

SchemaState Startup::openDossier()
{
    // Starting afresh on an empty database would hide that the site's own is gone.
    const QString folder = dossierFolder(m_name);
    // Serves both refusals: a folder without a database, found before the dossier is opened, and
    // an opened database that turns out to be empty.
    const QString noData = translated("er staat geen databank in");
    const DatabaseLocation location = dossierLocation(m_name);
    if (QFileInfo(folder).isDir() && !hasDatabase(location))
        throw FileError(folder, noData);

    // From here `m_dossier` owns the connection, so after a throw below it is pass() that closes
    // it.
    Database& database = m_dossier.emplace(m_name, location).database();
    // Read once: nothing writes to the dossier in between.
    const SchemaState state = database.schemaState();
    if (state == SchemaState::Empty)
        throw FileError(folder, noData);
    if (state == SchemaState::Newer)
        throw NewerDatabaseError("Het dossier is bijgewerkt door een nieuwere versie van het programma");
    return state;
}

void Startup::closeDossier()
{
    // Does no harm when nothing is open. The marks need the open database and so go first; an
    // error there is only logged, so that the releases below still happen.
    if (m_dossier) {
        try {
            applyExportMarks(); // this workstation's last marks, and those that ended lanes left
        } catch (const Error& error) {
            logError(error.message());
        }
    }
    m_presence.userid_release();
    m_presence.statusfile_close();
    m_dossier.reset();
}

bool Startup::database_open_excl()
{
    // Without an open dossier only the status file counts. When the database is won but the file
    // is not, the database stays claimed until closeDossier(), which the callers reach through
    // triesAgain().
    return (!m_dossier || m_dossier->database().tryExclusiveUse()) &&
           m_presence.statusfile_open(HeldFile::Mode::Exclusive);
}

bool Startup::triesAgain(const QString& question, const QString& caption)
{
    // Two workstations that both wait must not keep each other out.
    closeDossier();
    showusers();
    return Dsp_Message(question, MessageKind::Question, caption) == Answer::Yes;
}

Outcome Startup::modeDone()
{
    appl.logtype = LogType::Normal;
    return Outcome::AnotherPass;
}

Outcome Startup::update()
{
    // Read now, because triesAgain() closes the dossier. An outdated schema must be updated or the
    // start-up fails; an update that was merely asked for can be declined, and the log-in then
    // follows.
    const bool required = m_dossier->database().schemaState() == SchemaState::Outdated;
    if (database_open_excl()) {
        tellFor(3s, KiesTaal("_SYSTEEM.Update2"));
        updateDatabase(m_dossier->database());
        logInfo("Updated " + appl.dossier);
        return modeDone();
    }
    if (triesAgain(translated("Database is in gebruik, wenst u opnieuw te proberen ?"),
                   translated("Database aanpassen")))
        return Outcome::AnotherPass;
    if (!required)
        return modeDone();
    Dsp_Message(KiesTaal("_SYSTEEM.Update1"), MessageKind::Warning);
    return Outcome::Failed;
}

Outcome Startup::repair()
{
    if (!database_open_excl())
        return triesAgain(KiesTaal("_SYSTEEM.Update5") + "\n\n" + KiesTaal("_SYSTEEM.Update11")) ? Outcome::AnotherPass
                                                                                                 : modeDone();
    // Saying no also ends the mode, so that the question does not return on the next pass.
    if (confirm(KiesTaal("_SYSTEEM.Update4"))) {
        Dsp_Message(KiesTaal("_SYSTEEM.Update6"));
        repairTables(m_dossier->database());
    }
    return modeDone();
}

Outcome Startup::optimise()
{
    // Whether the user cancelled makes no difference: the mode is over either way.
    if (database_open_excl())
        overAllTables("Packing %1 ..",
                      [this](const TableProgress& progress) { pack(m_dossier->database(), progress); });
    else if (triesAgain(translated(programInUse), translated("Bestanden optimaliseren")))
        return Outcome::AnotherPass;
    return modeDone();
}

Outcome Startup::logIn()
{
    m_presence.userid_make();
    // A log-in that has set a mode passes here twice. Its first pass ends at the test of `logtype`
    // below; once the work is done, the next finds the user still logged in and shows no form.
    if (!appl.login_loggedin) {
        if (!logsInUnasked(m_user))
            DefPublic(); // Whoever has to fill in the dialog gets it in the dossier's language.
        if (!appl.trevinox)
            sayInvoicingPackageStarts(); // and so does the title above it
        // Asked before the form, so that nobody logs in to a copy that is about to give way.
        if (!isOnlyCopy())
            return Outcome::Cancelled;
        // Runs whatever logsInUnasked() has answered; whether the log-in succeeded shows only in
        // `appl.login_loggedin`.
        runForm(forms::login, {m_user});
    } else if (!isOnlyCopy()) {
        return Outcome::Cancelled;
    }
    if (!appl.login_loggedin)
        return Outcome::Cancelled;
    if (appl.logtype != LogType::Normal)
        return Outcome::AnotherPass;

    if (!joinTheOthers()) {
        closeDossier();
        Dsp_Message(KiesTaal("_SYSTEEM.Update9"), MessageKind::Warning);
        return Outcome::Failed;
    }
    appl.restoredefault();
    // Set last, since from here the guard in pass() leaves the dossier open.
    appl.loginok = true;
    return Outcome::LoggedIn;
}

bool Startup::isOnlyCopy()
{
    // The invoicing package guards itself once its settings are read.
    return !appl.trevinox || isOnlyCopy(programCaption(storedFirm()));
}

bool Startup::claimPackageInstance()
{
    // Depends on a setting of the dossier, so the settings must have been read. When it is off
    // nothing is claimed, and instance() stays null.
    return !ms_eendos || isOnlyCopy(programCaption());
}

bool Startup::isOnlyCopy(const QString& caption)
{
    // The guard outlives closeDossier(), and later passes use it again as long as the caption is
    // the same.
    if (!m_instance || m_instance->caption() != caption)
        m_instance.emplace(caption);
    if (m_instance->isFirst())
        return true;

    const bool cameForward = m_instance->displayinstance();
    const QString text = cameForward ? translated("%1 draait al op dit werkstation en is naar voren gebracht.")
                                     : translated("%1 draait al op dit werkstation.");
    std::fprintf(stderr, "%s\n", qPrintable(text.arg(caption)));
    logInfo(caption + " already runs on this workstation");
    // Dossier and guard are both given up before the message, which may stand for a while.
    closeDossier();
    m_instance.reset();
    // Nobody may be there to close a box.
    if (m_isUnattended)
        tellFor(5s, text.arg(caption));
    else
        Dsp_Message(text.arg(caption), MessageKind::Warning);
    return false;
}

bool Startup::joinTheOthers()
{
    try {
        // A plain false is left to logIn() to report. A file error raises the alarm and then
        // travels on to pass(), which shows it.
        return m_presence.statusfile_open();
    } catch (const FileError&) {
        startErrorProgram();
        throw;
    }
}

bool asksForFastLogin(const QString& iniFile)
{
    if (const QFileInfo file(iniFile); !file.isFile() || !file.isReadable())
        return false;
    // Only the name before the first equals sign counts: FASTLOGIN=NO asks for it as well, a bare
    // FASTLOGIN does not.
    return std::ranges::any_of(readLines(iniFile), [](const QString& line) {
        return line.contains(u'=') && sameName(line.section(u'=', 0, 0).trimmed(), "FASTLOGIN");
    });
}

void sayInvoicingPackageStarts()
{
    QGuiApplication::setApplicationDisplayName(translated("OPSTARTEN FACTURATIE .."));
}

void loadDossierSettings()
{
    loadLanguages();
    sysvar.load();
    // Set after load(), so that it holds whatever the dossier has stored.
    sysvar.vertaal = true;
    // The devices follow once the main window is on screen, which shows none of them (Workplace).
    DefPublic();
    leesKM();
    startCentralStock();
    appl.bevcre = ms_bevcre;
    // The dossier's setting only fills an empty key; a value that is already there is kept.
    if (MachineRegisterKey("ATC").isEmpty())
        MachineRegisterKey("ATC", sysvar.autocom ? "YES" : "NO");
}

} // namespace quendral
