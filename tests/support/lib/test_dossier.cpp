/*
 * Gives a test a logged-in program with an open dossier, built on global state. Both constructors
 * clear that state, log in and make the folders before they open the database, then read the
 * settings from it. The destructor closes the dossier and clears the globals again, so that the
 * next test finds nothing of this one.
 */
#include "support/lib/test_dossier.h"

#include "lib/appl/code_lists.h"
#include "lib/appl/services.h"
#include "lib/dossier/shipped_rows.h"
#include "lib/register_lib.h"
#include "lib/settings/device_tables.h"
#include "lib/settings/setting.h"
#include "lib/translation/shipped_texts.h"
#include "platform/base/files.h"
#include "schema/tables.h"

namespace quendral {
namespace {

const QString dossierName = "TEST.DOS";

void forgetEverything()
{
    appl.reset();
    lists::talen = lists::programLanguages;
    applServices = {};
    sysvar.reset();
    applyDefaults(msSettings());
    // A test that asks for a text without its French sees only what it asked itself.
    takeUntranslated();
}

void logIn()
{
    appl.Init();
    appl.progname = "quendral";
    appl.machine = "TESTPC";
    appl.user = "TST";
    appl.username = "TESTER";
    appl.loginok = appl.login_loggedin = appl.loadproperties = true;
}

void startAfresh()
{
    // Clearing comes first, as it would otherwise undo the log-in.
    forgetEverything();
    logIn();
    registerLib();
    makeDossierFolders(dossierName);
}

} // namespace

TestDossier::TestDossier(const DatabaseLocation& location)
{
    startAfresh();
    // The database is taken as it stands: no rows are loaded here.
    m_dossier.emplace(dossierName, location);
    rereadSettings();
}

TestDossier::TestDossier(ShippedRows rows, Engine engine)
{
    startAfresh();
    if (engine == Engine::Server)
        m_dossier.emplace(dossierName, m_server.emplace(schemaTables(), engine)->location());
    else
        m_dossier.emplace(dossierName, makeTestDatabase(schemaTables(), dossierLocation(dossierName).address));

    // Demo rows come on top of the starter rows, so Demo loads both and None neither.
    if (rows != ShippedRows::None)
        loadStarterRows();
    if (rows == ShippedRows::Demo)
        loadDemoRows();
    // Has to follow the rows, since the settings are read from what they put in the database.
    rereadSettings();
}

TestDossier::~TestDossier()
{
    m_dossier.reset();
    forgetEverything();
}

std::unique_ptr<Database> TestDossier::connectAgain()
{
    return std::make_unique<Database>(database().location(), schemaTables());
}

QString TestDossier::writeFile(const QString& path, const QByteArray& content)
{
    const QString fullPath = appl.path(path);
    makeFolder(QFileInfo(fullPath).path());
    replaceFile(fullPath, content);
    return fullPath;
}

void TestDossier::rebuildTables()
{
    // Unlike rereadSettings(), this keeps the values now in `sysvar`, including those a test has
    // set by hand.
    lists::buildFromSettings();
    buildDeviceTables();
    sysvar.startup();
    appl.initdos();
}

void TestDossier::rereadSettings()
{
    sysvar.reset();
    sysvar.load();
    // Set after reset() and load(), so that it holds whatever those leave there.
    sysvar.vertaal = true;
    LeesSysteem();
    sysvar.startup();
    appl.initdos();
}

} // namespace quendral
