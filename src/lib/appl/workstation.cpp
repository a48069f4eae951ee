// How `appl` fits itself to its workstation: tmq.ini, the temporary folder and the stored window layouts.

#include "lib/appl/appl.h"

#include "lib/appl/properties.h"
#include "lib/dossier/dossier.h"
#include "lib/translation/translation.h"
#include "platform/base/files.h"
#include "platform/base/os/system.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/proper.h"

#include <QSet>

namespace quendral {
namespace {

constexpr int machineWidth = 15;
constexpr int longestIniLine = 600;

/// A file that is missing or cannot be opened sets nothing.
void applyIniFile(const QString& path, bool inCapitals)
{
    if (const QFileInfo file(path); !file.isFile() || !file.isReadable())
        return;
    const QString text = readTextFile(path);
    for (const QString& whole : (inCapitals ? text.toUpper() : text).split(u'\n')) {
        for (qsizetype start = 0; start < whole.size(); start += longestIniLine) {
            const QString line = whole.mid(start, longestIniLine);
            if (line.contains(u'='))
                configureAppl(line.section(u'=', 0, 0).trimmed(), line.section(u'=', 1).trimmed());
        }
    }
}

/// The only dossier, or the only one beside the base dossier.
QString obviousDossier()
{
    QStringList names = dossierNames();
    if (names.size() == 2)
        names.removeIf([](const QString& name) { return sameName(name, "BASE.DOS"); });
    return names.size() == 1 ? names.first() : QString();
}

/// Never a shared folder itself, since it is cleared and its tmq.ini is obeyed.
QString ownTemporaryFolder()
{
    const QString perUser = "tmq-" + safeFileName(systemUserName());
    const std::pair<QString, QString> places[] = {
        {qEnvironmentVariable("USERPROFILE", QDir::homePath()), "tmq"},
        {qEnvironmentVariable("TMP"), perUser},
        {QDir::tempPath(), perUser},
    };
    for (const auto& [parent, name] : places)
        if (QFileInfo(parent).isDir() && makePrivateFolder(QDir(parent).filePath(name)))
            return QDir(parent).absoluteFilePath(name);
    throw FileError(QDir::tempPath(), translated("er kan geen tijdelijke map gemaakt worden"));
}

/// Each start looks through the folder once.
void removeWorkFiles(const QString& folder)
{
    // By their extensions, since name filters would compile a pattern each at every start.
    static const QSet<QString> workFiles{"frx", "fra", "frt", "dbf", "fpt", "pdf", "idx"};
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
        if (workFiles.contains(file.suffix().toLower()))
            QFile::remove(file.absoluteFilePath()); // One that stays does no harm.
    }
}

/// The stored row, or else a new one with its key filled in.
Proper userProperty(const QString& property, const QString& object)
{
    Proper row;
    row.prop_user = networkIdentity().left(fieldOf(&Proper::prop_user).width);
    row.prop_name = object.trimmed().toUpper().left(fieldOf(&Proper::prop_name).width);
    row.prop_code = property.toUpper().left(fieldOf(&Proper::prop_code).width);
    return find(Proper::propuser, row.prop_user, row.prop_name, row.prop_code).value_or(row);
}

} // namespace

QString networkIdentity()
{
    return QSysInfo::machineHostName().section(u'.', 0, 0).toUpper() + " # " + systemUserName();
}

void tmqApplicatieDos::Init()
{
    findFolders();
    clearWorkFiles();
}

void tmqApplicatieDos::findFolders()
{
    exedir = programFolder();
    tempdir = ownTemporaryFolder() + u'/';
}

void tmqApplicatieDos::clearWorkFiles() const
{
    removeWorkFiles(tempdir);
}

void tmqApplicatieDos::readini()
{
    readIniFiles();
    completeFromSystem();
}

void tmqApplicatieDos::readIniFiles()
{
    if (exedir.isEmpty())
        exedir = programFolder();
    applyIniFile(resolvePath("tmq.ini", exedir), false);
    // The invoicing package reads the program folder's alone.
    if (trevinox) {
        const QString usersOwn = resolvePath("tmq.ini", tempdir);
        applyIniFile(!tempdir.isEmpty() && QFile::exists(usersOwn) ? usersOwn : "/etc/quendral/tmq.ini", true);
    }
}

void tmqApplicatieDos::completeFromSystem()
{
    if (isBlank(machine))
        machine = networkIdentity().section(u'#', 0, 0);
    machine = trimRight(machine.left(machineWidth));
    if (messagedossier.isEmpty())
        messagedossier = obviousDossier();
}

QString tmqApplicatieDos::maketempdir()
{
    const QString folder = ownTemporaryFolder();
    removeWorkFiles(folder);
    return folder + u'/';
}

bool tmqApplicatieDos::restoredefault() const
{
    return !progdir.isEmpty() && QDir::current() != QDir(progdir) && QDir::setCurrent(progdir);
}

QString tmqApplicatieDos::userproperty_read(const QString& property, const QString& object)
{
    const Proper row = userProperty(property, object);
    return row.isNew() ? "-1" : row.prop_chrval;
}

void tmqApplicatieDos::userproperty_write(const QString& property, const QString& value, const QString& object)
{
    transaction([&] {
        serialize("proper " + networkIdentity());
        Proper row = userProperty(property, object);
        row.prop_chrval = value;
        if (row.isNew())
            insert(row);
        else if (const auto lock = Lock::tryTake(row))
            update(row);
    });
}

} // namespace quendral
