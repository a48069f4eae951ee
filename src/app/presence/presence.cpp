#include "app/presence/presence.h"

#include "lib/appl/appl.h"
#include "lib/dossier/dossier.h"
#include "lib/files/files.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"

namespace quendral {
namespace {

QString orderFileOf(const QString& idFile)
{
    return idFile.section(u'.', 0, -2) + ".msg";
}

/// A file that stays does no harm: the next list of users tries again.
void removeFilesOf(const QString& idFile)
{
    QFile::remove(idFile);
    QFile::remove(orderFileOf(idFile));
}

/// Whether the Id file belongs to a copy on this workstation that has ended. Only here does a file that nobody holds
/// prove that: a share may not pass on another workstation's hold, and a copy that is starting holds its file before it
/// writes its line.
bool isLeftBehindHere(const QString& idFile)
{
    QFile file(idFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString workstation = networkIdentity().section(" # ", 0, 0);
    const QString line = fromWindows1252(file.readAll());
    return line.startsWith("USER ID ") && line.section(" - ", 1, 1).section(" # ", 0, 0) == workstation &&
           isFreeToWrite(idFile);
}

/// A copy that was killed, or lost its power, could not take its Id file away. Each log-in on the workstation clears
/// its own; the overview of the users clears those of the others.
void clearLeftBehind(const QString& idFolder)
{
    for (const QString& idFile : filesIn(idFolder, "*.Id"))
        if (isLeftBehindHere(idFile))
            removeFilesOf(idFile);
}

} // namespace

bool Presence::statusfile_open(HeldFile::Mode mode)
{
    statusfile_close();
    m_statusFile = HeldFile::tryHold(resolvePath("tmqlogin.ini", appl.exedir), mode, "* TMQ LOGIN STATUS *");
    return m_statusFile != nullptr;
}

void Presence::userid_make()
{
    userid_release();
    const QString line = QStringList{"USER ID ", networkIdentity(), now().toString(), appl.progname}.join(" - ");
    makeFolder(appl.path("Id"));
    clearLeftBehind(appl.path("Id"));
    appl.logfile_file = appl.path("Id/" + UniqueFileName("user") + ".Id");
    m_idFile = HeldFile::tryHold(appl.logfile_file, HeldFile::Mode::Shared, toWindows1252(line));
}

void Presence::userid_release()
{
    if (m_idFile)
        removeFilesOf(m_idFile->path());
    m_idFile.reset();
    appl.logfile_file.clear();
}

std::vector<RunningCopy> runningCopies()
{
    std::vector<RunningCopy> copies;
    for (const QString& dossier : dossierNames()) {
        for (const QString& idFile : filesIn(resolvePath(dossier + "/Id", appl.exedir), "*.Id")) {
            if (isFreeToWrite(idFile))
                removeFilesOf(idFile);
            else if (QFile file(idFile); file.open(QIODevice::ReadOnly)) // It may have ended just now.
                copies.push_back({fromWindows1252(file.readAll()), idFile});
        }
    }
    return copies;
}

void sendOrder(const QString& idFile, const QString& order)
{
    replaceFile(orderFileOf(idFile), toWindows1252(order));
}

QString takeOrder()
{
    QFile file(orderFileOf(appl.logfile_file));
    if (appl.logfile_file.isEmpty() || !file.exists())
        return {};
    const QString order = readTextFile(file.fileName());
    if (!file.remove())
        throw FileError(file.fileName(), file.errorString());
    return order;
}

} // namespace quendral
