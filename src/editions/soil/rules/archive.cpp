/*
 * Keeps the archive's files: it builds the folder of each owner, picks names that do not clash,
 * and copies documents in. The folder functions go through one helper that creates the folder as
 * it composes the path, so asking for a folder also makes it. Storing reads the source completely
 * before it picks a name and writes, which keeps an unreadable source from leaving anything
 * behind. Names are tested against the files on disk, so the target folder has to exist before a
 * document is stored or copied.
 */
#include "editions/soil/rules/archive.h"

#include "lib/dates/date_text.h"
#include "lib/files/files.h"
#include "lib/files/mail_headers.h"
#include "lib/text/characters.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"

#include <QDir>
#include <QFileInfo>

namespace quendral {
namespace {

// Trims the code, so "A12" and "A12 " lead to the same folder.
QString under(const QString& folder, const QString& prefix, const QString& code)
{
    // A typed code such as "A/../../X" stays one folder inside the archive.
    return CreateDir(folder + '/' + safeFileName(prefix + code.trimmed()));
}

} // namespace

QString archiveRoot()
{
    return CreateDir(resolvePath("@DocumentArchief"));
}

QString soilProjectFolder(const QString& root, const QString& project)
{
    return under(root, "project_", project);
}

QString mergeProjectFolder(const QString& root, const QString& mergeProject, const QString& storagePlace)
{
    const QString folder = under(root, "samenvoegproject_", mergeProject);
    return isBlank(storagePlace) ? folder : under(folder, {}, storagePlace);
}

QString lotFolder(const QString& root, const QString& lot)
{
    return under(root, "lot_", lot);
}

QString projectLotFolder(const QString& root, const QString& project, const QString& lot)
{
    // The first level starts with "grond_", not "project_", so project 00000001 with lot LOT1
    // gives "grond_00000001/lot_LOT1", apart from the project's own "project_00000001".
    return under(under(root, "grond_", project), "lot_", lot);
}

QString archiveName(const QString& folder, const QString& stem, const QString& suffix, DateTime when)
{
    // validFileName changes its argument in place, hence the copy.
    QString cleanStem = stem;
    validFileName(cleanStem);
    const QString stamp = xDate(when.date(), DateLayout::YYYYMMDD) + when.time().toString("_HHmmss");
    const QString extension = suffix.isEmpty() ? QString() : '.' + suffix;
    for (int counter = 1;; ++counter) {
        const QString name = safeFileName(cleanStem + '_' + stamp +
                                          (counter == 1 ? QString() : '_' + QString::number(counter)) + extension);
        if (!QFileInfo::exists(folder + '/' + name))
            return name;
    }
}

StoredDocument storeDocument(const QString& folder, const QString& path)
{
    const QFileInfo file(path);
    if (file.isDir())
        throw FileError(path, translated("een map en geen bestand"));
    const QByteArray content = readFile(path);
    // These are the values of a plain file; the mail branches below overwrite what differs.
    StoredDocument stored{.description = file.fileName(), .when = now(), .type = "F"};
    QString stem = file.completeBaseName();
    if (sameName(file.suffix(), "eml")) {
        const QString subject = mailHeader(content, "Subject").trimmed();
        stem = subject;
        stored.type = "E";
        stored.description =
            subject + " (" + (mailHeader(content, "From") + " -> " + mailHeader(content, "To")).trimmed() + ')';
        // A missing or unreadable Date header leaves the moment of storing in place.
        if (const auto sent = QDateTime::fromString(mailHeader(content, "Date"), Qt::RFC2822Date); sent.isValid())
            stored.when = DateTime(sent.toLocalTime());
    } else if (sameName(file.suffix(), "msg")) {
        stored.type = "E";
    }
    // The stamp in the name is the time of storing, also for a mail whose `when` is the time it
    // was sent.
    stored.name = archiveName(folder, stem, file.suffix(), now());
    replaceFile(folder + '/' + stored.name, content);
    return stored;
}

QString copyDocument(const QString& fromFolder, const QString& name, const QString& toFolder)
{
    const QByteArray content = readFile(fromFolder + '/' + name);
    const QFileInfo file(name);
    for (int counter = 1;; ++counter) {
        // The number goes before the last extension: "a.b.pdf" becomes "a.b_2.pdf".
        const QString taken = counter == 1 ? name
                                           : file.completeBaseName() + '_' + QString::number(counter) +
                                                 (file.suffix().isEmpty() ? QString() : '.' + file.suffix());
        const QString target = toFolder + '/' + taken;
        // An earlier copy of this same document may be replaced; another document of that name may not.
        if (!QFileInfo::exists(target) || readFile(target) == content) {
            replaceFile(target, content);
            return taken;
        }
    }
}

bool areSpreadsheets(const QStringList& paths)
{
    // An empty list gives true, as std::all_of finds no path that fails.
    return std::all_of(paths.begin(), paths.end(),
                       [](const QString& path) { return QFileInfo(path).suffix().toLower().startsWith("xls"); });
}

} // namespace quendral
