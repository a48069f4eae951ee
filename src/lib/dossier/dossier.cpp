/*
 * Finds a dossier's folder and database from its name and makes that dossier the current one.
 * dossierFolder() checks the name, and dossierLocation() chooses between the server in
 * DATA/server.json and the local database file. A Dossier object puts its own values in the shared
 * `appl.dossier` and `appl.progdir` and restores the old ones when it ends, so nested dossiers
 * have to close in reverse order. Once it is open, prepare() creates or updates the tables,
 * whereas setdossier() accepts only tables of the current version and goes on to load languages
 * and settings.
 */
#include "lib/dossier/dossier.h"

#include "lib/access/rights.h"
#include "lib/appl/appl.h"
#include "lib/appl/code_lists.h"
#include "lib/dossier/shipped_rows.h"
#include "lib/settings/device_tables.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/stored_settings.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/dossier_texts.h"
#include "lib/translation/translation.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/os/system.h"
#include "platform/base/paths.h"
#include "platform/db/data.h"
#include "schema/taal.h"
#include "schema/tables.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <iterator>
#include <optional>

namespace quendral {
namespace {

const QString dossierSuffix = ".DOS";

QString dossiersHome()
{
    return appl.exedir.isEmpty() ? programFolder() : resolvePath(appl.exedir);
}

// setDossierServer() protects with the key of this folder and dossierLocation() reveals with the
// same one, so server.json and its key belong together.
SecretBox secretsOf(const QString& folder)
{
    return SecretBox(resolvePath("DATA/secret.key", folder));
}

QString serverFileOf(const QString& folder)
{
    return resolvePath("DATA/server.json", folder);
}

DatabaseLocation embeddedLocationIn(const QString& folder)
{
    return DatabaseLocation::embedded(resolvePath("DATA/velton.db", folder));
}

/// The dossier's own database file, where it names no server and has one.
std::optional<DatabaseLocation> embeddedDataIn(const QString& folder)
{
    // The server file takes precedence, even when a local database file is still there.
    if (QFile::exists(serverFileOf(folder)))
        return std::nullopt;
    DatabaseLocation location = embeddedLocationIn(folder);
    return QFile::exists(location.address) ? std::optional(std::move(location)) : std::nullopt;
}

/// A folder that was made by hand gets its sub-folders here.
QString completedFolder(const QString& name)
{
    const QString folder = dossierFolder(name);
    // Tested before makeDossierFolders(), which would otherwise create a new dossier for a
    // mistyped name.
    if (!QFileInfo(folder).isDir())
        throw FileError(folder, translated("dit dossier bestaat niet"));
    // One that an older version made is closed to the site's other accounts. Its owner, or root, opens it to them.
    if (!isSharedWithGroupOnly(folder) || !isSharedWithGroupOnly(resolvePath("DATA", folder)))
        shareTreeWithGroupOnly(folder);
    makeDossierFolders(name);
    return folder;
}

} // namespace

QStringList dossierNames()
{
    QStringList names =
        QDir(dossiersHome()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    names.removeIf([](const QString& name) { return !name.endsWith(dossierSuffix, Qt::CaseInsensitive); });
    return names;
}

QString dossierFolder(const QString& name)
{
    const QString plain = name.trimmed();
    // A name that safeFileName() would change is refused, not repaired, since the repaired name
    // could lead to another dossier.
    if (plain != safeFileName(plain))
        throw Error(translated("Ongeldige dossiernaam: %1").arg(name));
    const bool hasSuffix = plain.endsWith(dossierSuffix, Qt::CaseInsensitive);
    // Both "demo" and "Demo.dos" lead to DEMO.DOS.
    return resolvePath((hasSuffix ? plain : plain + dossierSuffix).toUpper(), dossiersHome());
}

QString dossierLanguage(const QString& name)
{
    return storedLanguage(resolvePath(name.trimmed() + "/MS_SYS.MEM", dossiersHome()));
}

void makeDossierFolders(const QString& name)
{
    const QString folder = dossierFolder(name);
    for (const char* subfolder : {"DATA", "Export", "Id", "Import", "PROG", "REPORTS", "USER"})
        makeFolder(resolvePath(subfolder, folder));
}

DatabaseLocation dossierLocation(const QString& name)
{
    const QString folder = dossierFolder(name), serverFile = serverFileOf(folder);
    if (!QFile::exists(serverFile))
        return embeddedLocationIn(folder);

    // Falling back on an embedded database would split the site's weighings over two places.
    const QJsonObject server = QJsonDocument::fromJson(readFile(serverFile)).object();
    // Text that is no JSON object yields an empty object, so a damaged file and a missing
    // connection both end in the error below.
    const QString connection = server["connection"].toString();
    if (connection.isEmpty())
        throw FileError(serverFile, translated("het bestand is beschadigd"));
    const SecretBox secrets = secretsOf(folder);
    return DatabaseLocation::server(secrets.reveal(connection), secrets.reveal(server["password"].toString()));
}

bool hasEmbeddedData(const QString& name)
{
    return embeddedDataIn(dossierFolder(name)).has_value();
}

bool hasDatabase(const QString& name)
{
    return hasDatabase(dossierLocation(name));
}

bool hasDatabase(const DatabaseLocation& location)
{
    // A server counts as a database without being contacted; only a local file is looked for.
    return location.engine == DatabaseLocation::Engine::Server || QFile::exists(location.address);
}

void openDossierAhead(const QString& name)
{
    // Only a gain: a name that does not open fails with its reason when the dossier itself is opened.
    if (name.trimmed() != safeFileName(name.trimmed()))
        return;
    const QString folder = dossierFolder(name);
    if (const std::optional<DatabaseLocation> location = embeddedDataIn(folder))
        openDatabaseAhead(*location, storedSettingsReadAhead(), [] {
            // Those that the lanes' windows run as they open.
            std::vector<std::string> statements = deviceReadsAhead();
            std::ranges::move(rightsReadsAhead(), std::back_inserter(statements));
            return statements;
        });
    // This is also done for a dossier on a server, for which no connection is made ahead.
    readMsSysAhead(folder);
}

void setDossierServer(const QString& name, const QString& connection, const QString& password)
{
    const QString folder = completedFolder(name);
    const SecretBox secrets = secretsOf(folder);
    const QJsonObject server{{"connection", secrets.protect(connection)}, {"password", secrets.protect(password)}};
    replaceFile(serverFileOf(folder), QJsonDocument(server).toJson());
}

SecretBox dossierSecrets()
{
    return secretsOf(appl.path("."));
}

Dossier::Dossier(const QString& name) : Dossier(name, dossierLocation(name)) {}

// Members are made in the order of their declaration: the folder is complete before a database is
// opened in it, and `appl` changes last, so a database that fails to open leaves `appl` as it was.
Dossier::Dossier(const QString& name, const DatabaseLocation& location)
    : m_folder(completedFolder(name)),
      m_database(location, schemaTables()),
      m_previousName(std::exchange(appl.dossier, QFileInfo(m_folder).fileName())),
      m_previousFolder(std::exchange(appl.progdir, m_folder))
{
}

Dossier::~Dossier()
{
    // The codes are saved while `appl` and the database still belong to this dossier. An exception
    // that left the destructor would end the program, hence guarded().
    guarded(saveListedCodes);
    appl.dossier = m_previousName;
    appl.progdir = m_previousFolder;
}

void Dossier::prepare()
{
    if (m_database.schemaState() != SchemaState::Empty)
        return m_database.migrate();

    // Tables that were made without their starter rows would never get them.
    transaction([this] {
        serialize("new dossier");
        // Another program may have filled the database since the first test. Without this second
        // look the starter rows could be added twice.
        if (m_database.schemaState() != SchemaState::Empty)
            return;
        m_database.migrate();
        loadStarterRows();
    });
}

void loadLanguages()
{
    CodeList talen;
    for (const Taal& tl : Cursor<Taal>())
        talen.append({tl.tl_oms.trimmed().toUpper(), tl.tl_taal.toUpper()});
    // An empty language table counts as none, and the program's own list then applies.
    appl.taaldb = !talen.isEmpty();
    // Another dossier's languages do not stay on after it.
    lists::talen = appl.taaldb ? talen : lists::programLanguages;
}

std::unique_ptr<Dossier> setdossier(const QString& name)
{
    // Tested before the dossier is opened, because opening would create the missing database file.
    if (!hasDatabase(name))
        throw FileError(dossierFolder(name), translated("er staat geen databank in"));
    auto dossier = std::make_unique<Dossier>(name);
    // On this error `dossier` goes out of scope and its destructor restores `appl`. The error
    // still names the right folder, as its arguments are evaluated before that.
    if (dossier->database().schemaState() != SchemaState::Current)
        throw FileError(appl.progdir, translated("dit dossier is van een andere versie van het programma"));
    // The languages are read from the current database, so the dossier has to be open by now.
    loadLanguages();
    sysvar.load();
    DefPublic();
    appl.loadproperties = false;
    return dossier;
}

} // namespace quendral
