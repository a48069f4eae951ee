#include "admin/dossiers.h"

#include "accounting/demo/demo_book.h"
#include "app/login/credentials.h"
#include "lib/appl/appl.h"
#include "lib/dossier/dossier.h"
#include "lib/dossier/shipped_rows.h"
#include "lib/files/files.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "platform/base/files.h"
#include "platform/base/os/held_file.h"
#include "platform/base/paths.h"
#include "platform/db/data.h"
#include "platform/db/upkeep/upkeep.h"
#include "schema/tables.h"
#include "schema/usergrp.h"
#include "schema/users.h"
#include "weighing/demo/demo_weighings.h"

#include <QScopedValueRollback>

namespace quendral {
namespace {

constexpr QLatin1StringView ownerSuffix(".owner");

/// In the program folder; the demo's settings name it.
constexpr QLatin1StringView exportFolder("EXPORT");

Users firstUser(const NewDossier& request)
{
    Users user;
    user.us_naam = request.firstUser.trimmed().toUpper();
    if (const int width = fieldOf(&Users::us_naam).width; user.us_naam.isEmpty() || user.us_naam.size() > width)
        throw Error(QString("a log-in name has 1 to %1 characters").arg(width));
    const QString password = request.askPassword().trimmed();
    if (password.isEmpty() || password.size() > longestPassword)
        throw Error(QString("user %1 needs a password of 1 to %2 characters").arg(user.us_naam).arg(longestPassword));
    user.us_paswoord = passwordVerifier(password);
    user.us_init = user.us_naam.left(fieldOf(&Users::us_init).width);
    user.us_rvl1 = user.us_rvl2 = true;
    return user;
}

void addDemoSite(const NewDossier& request)
{
    loadDemoRows();
    if (request.yard)
        loadRowFiles(shippedData("yard"));
    if (request.tanks)
        loadRowFiles(shippedData("tanks"));
    appl.user = Cursor<Users>().firstRecord().value().us_init;
    sysvar.load();
    LeesSysteem();
    appl.initdos();
    // The rows that modules generate come here, in the order of the modules.
    addDemoParties(request.volume);
    addDemoWeighings();
    if (request.volume.weighings > 0)
        addDemoHistory(request.volume);
    addDemoBookYear();
    // The names of the customers' interests are a file of the dossier's own.
    const QString interests = dossierFolder(request.name) + "/intresses.txt";
    if (!copyForOwnerAndGroup(shippedData("demo/intresses.txt"), interests))
        throw FileError(interests, "cannot be made");
}

void requireEmpty(Database& database)
{
    if (database.schemaState() != SchemaState::Empty)
        throw Error("the server's database holds a dossier already; name an empty one");
}

void fillDossier(const NewDossier& request, std::optional<Users> user)
{
    makeDossierFolders(request.name);
    if (request.server)
        setDossierServer(request.name, request.server->address, request.server->password);
    Dossier dossier(request.name);
    requireEmpty(dossier.database());
    transaction([&] {
        dossier.prepare();
        if (request.demo)
            return addDemoSite(request);
        user->us_grp = Cursor<Usergrp>().firstRecord().value().ug_code;
        insert(*user);
    });
}

bool isOnServer(const QString& name)
{
    return dossierLocation(name).engine == DatabaseLocation::Engine::Server;
}

void copyAndSwitch(const QString& name, const DatabaseLocation& server)
{
    Dossier dossier(name);
    Database& source = dossier.database();
    if (source.schemaState() == SchemaState::Empty)
        throw Error(name + " has no data");
    // Held until the switch, or a weighing could still go into the file that is left behind.
    if (!source.tryExclusiveUse())
        throw Error(name + " is in use; close the program on every workstation first");

    Database target(server, schemaTables());
    copyDatabase(source, target);
    if (const QStringList tables = differingTables(source, target); !tables.isEmpty())
        throw Error(QString("the copy of %1 differs, so %2 stays where it is").arg(tables.join(", "), name));
    setDossierServer(name, server.address, server.password);
}

/// The folder in which a dossier is built, ".new-" and six characters in the program folder. Its owner holds the file
/// of the same name with ".owner" behind from before the folder is made until it is gone, so that a folder whose owner
/// file nobody holds was left by a process that ended before it could take it away.
class Workshop {
public:
    explicit Workshop(const QString& programFolder)
    {
        for (int attempt = 0; attempt < 100 && m_folder.isEmpty(); ++attempt) {
            const QString folder = programFolder + "/.new-" + UniqueFileName("x").right(6);
            if (QFileInfo::exists(folder) || QFileInfo::exists(folder + ownerSuffix))
                continue;
            m_owner = HeldFile::tryHold(folder + ownerSuffix, HeldFile::Mode::Exclusive);
            if (m_owner && QDir().mkdir(folder))
                m_folder = folder;
            else if (m_owner)
                QFile::remove(m_owner->path());
        }
        if (m_folder.isEmpty())
            throw FileError(programFolder, "no folder can be made in it to build the dossier in");
    }
    ~Workshop()
    {
        QDir(m_folder).removeRecursively();
        QFile::remove(m_owner->path());
    }
    Workshop(const Workshop&) = delete;
    Workshop& operator=(const Workshop&) = delete;

    const QString& path() const { return m_folder; }

private:
    std::unique_ptr<HeldFile> m_owner;
    QString m_folder;
};

} // namespace

void clearAbandonedWorkshops(const QString& programFolder)
{
    const QDir folder(programFolder);
    for (const QString& name : folder.entryList({".new-*"}, QDir::Dirs | QDir::Files | QDir::Hidden)) {
        const QString workshop = folder.filePath(name.endsWith(ownerSuffix) ? name.chopped(ownerSuffix.size()) : name);
        const QString owner = workshop + ownerSuffix;
        if (QFileInfo::exists(owner) && !isFreeToWrite(owner))
            continue;
        QDir(workshop).removeRecursively();
        QFile::remove(owner);
    }
}

void createDossier(const NewDossier& request)
{
    const QString folder = dossierFolder(request.name);
    if (QFileInfo::exists(folder))
        throw Error(folder + " exists already");
    const auto user = request.demo ? std::nullopt : std::optional(firstUser(request));

    // It is built out of sight, so that no workstation ever finds half a dossier.
    const QString home = appl.exedir;
    makeFolder(home);
    clearAbandonedWorkshops(home);
    const Workshop workshop(home);
    const QScopedValueRollback inWorkshop(appl.exedir, workshop.path());
    fillDossier(request, user);
    if (!QDir().rename(dossierFolder(request.name), folder))
        throw Error(folder + " cannot be made");
    // The folder of the exports, for the accounting package and the spreadsheets, which every account of the site
    // writes in.
    makeGroupFolder(QDir(home).filePath(exportFolder));
}

void moveDossier(const QString& name, const DatabaseLocation& server)
{
    if (isOnServer(name))
        throw Error(name + " is on a server already");
    if (!hasEmbeddedData(name))
        throw Error("there is no dossier " + name);
    const QString file = dossierLocation(name).address;
    copyAndSwitch(name, server);
    // Should server.json ever go missing, nobody must weigh on in the old data.
    if (QFile old(file); !old.rename(file + ".moved"))
        throw FileError(file, "the dossier is on the server now, but this file stays: " + old.errorString());
}

void redirectDossier(const QString& name, const DatabaseLocation& server)
{
    if (hasEmbeddedData(name))
        throw Error(name + " has its data in its own folder; \"move\" takes them to a server");
    if (Database(server, schemaTables()).schemaState() == SchemaState::Empty)
        throw Error("the server's database holds no dossier");
    setDossierServer(name, server.address, server.password);
}

} // namespace quendral
