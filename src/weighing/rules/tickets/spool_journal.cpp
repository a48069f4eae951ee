/*
 * Keeps each mark that the dossier is still owed in a small text file of its own, named after the
 * ticket's row id. A mark is written when it could not be stored, removed once it has been, and
 * read back at a later start.
 */
#include "weighing/rules/tickets/spool_journal.h"

#include "lib/appl/appl.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/paths.h"

#include <QFile>
#include <QFileInfo>

namespace quendral {
namespace {

QString journalFolder()
{
    return appl.path("Tickets");
}

/// A row's id is one ticket of one workstation, whatever the name of that.
QString fileOf(RowId id)
{
    return journalFolder() + QString("/%1.tkt").arg(id);
}

/// The workstation, the state, the weighing and the reason, which may run over more lines.
std::optional<OwedMark> read(const QString& path)
{
    const QStringList lines = readTextFile(path).split(u'\n');
    bool isNumber = false;
    const RowId id = QFileInfo(path).completeBaseName().toLongLong(&isNumber);
    // Files of another workstation are left for that one. An empty reason still counts as the
    // fourth line.
    if (!isNumber || lines.size() < 4 || lines[0] != appl.machine)
        return std::nullopt;
    return OwedMark{.id = id, .code = lines[2], .state = lines[1].toInt(), .reason = lines.mid(3).join(u'\n')};
}

} // namespace

bool keepOwedMark(const OwedMark& mark)
{
    try {
        makeGroupFolder(journalFolder());
        // read() relies on this order; the reason comes last because it may hold line breaks.
        const QStringList lines{appl.machine, QString::number(mark.state), mark.code, mark.reason};
        replaceFile(fileOf(mark.id), lines.join(u'\n').toUtf8());
        return true;
    } catch (const std::exception& failure) {
        logError(QString("The spool could not keep what ticket %1 is owed: %2").arg(mark.id).arg(failure.what()));
        return false;
    }
}

void forgetOwedMark(RowId id)
{
    const QString path = fileOf(id);
    // A missing file is no failure, as keeping the mark may have failed earlier.
    if (QFile::exists(path) && !QFile::remove(path))
        logError(QString("The spool could not remove %1").arg(path));
}

std::vector<OwedMark> owedMarks()
{
    std::vector<OwedMark> owed;
    for (const QString& path : filesIn(journalFolder(), "*.tkt")) {
        // Caught for each file, so that one unreadable mark does not cost the others.
        try {
            if (auto mark = read(path))
                owed.push_back(std::move(*mark));
        } catch (const std::exception& failure) {
            logError(QString("The spool could not read %1: %2").arg(path).arg(failure.what()));
        }
    }
    return owed;
}

} // namespace quendral
