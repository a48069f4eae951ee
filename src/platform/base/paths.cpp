#include "platform/base/paths.h"

#include "platform/base/os/system.h"
#include "platform/base/text.h"

#include <QDir>
#include <QFileInfo>

#include <optional>
#include <utility>

namespace quendral {
namespace {

QString executableFolder()
{
    static const QString folder = QFileInfo(QFileInfo("/proc/self/exe").symLinkTarget()).path();
    return folder;
}

/// The entry that is `name` in another letter case, the first in order where several are.
std::optional<QString> caseVariantOf(const QString& name, const QStringList& entries)
{
    std::optional<QString> found;
    for (const QString& entry : entries) {
        if (sameName(entry, name) && (!found || entry < *found))
            found = entry;
    }
    return found;
}

/// Whether a name that was not looked for as written may exist so.
enum class AsWritten { Unknown, Missing };

/// The name as it exists in the folder: as written, else in another letter case. `entries` is the folder's listing,
/// made when first needed.
std::optional<QString> existingName(const QDir& folder, const QString& name, std::optional<QStringList>& entries,
                                    AsWritten asWritten = AsWritten::Unknown)
{
    if (asWritten == AsWritten::Unknown && folder.exists(name))
        return name;
    if (!entries)
        entries = keptEntryNames(folder.path());
    return caseVariantOf(name, *entries);
}

} // namespace

QString programFolder()
{
    const QString home = qEnvironmentVariable("QUENDRAL_HOME");
    return home.isEmpty() ? executableFolder() : QDir(home).absolutePath();
}

QString shippedData(const QString& name)
{
    return QDir::cleanPath(executableFolder() + "/../share/quendral/" + name);
}

QString resolvePath(const QString& path, const QString& base)
{
    const QString wanted = QDir::cleanPath(QDir(base).absoluteFilePath(path.trimmed().replace(u'\\', u'/')));
    if (QFileInfo::exists(wanted))
        return wanted;
    // What exists as written stays so. Only below the deepest of those can a name exist in another letter case, and
    // below a name that exists in none, nothing can.
    qsizetype end = wanted.lastIndexOf(u'/');
    while (end > 0 && !QFileInfo::exists(wanted.first(end)))
        end = wanted.lastIndexOf(u'/', end - 1);
    QString resolved = end > 0 ? wanted.first(end) : QString();
    qsizetype start = end + 1;
    // The first name after those was looked for as written above.
    for (AsWritten asWritten = AsWritten::Missing; start < wanted.size(); start = end + 1) {
        end = wanted.indexOf(u'/', start);
        if (end < 0)
            end = wanted.size();
        std::optional<QStringList> entries;
        const std::optional<QString> name =
            existingName(QDir(resolved.isEmpty() ? "/" : resolved), wanted.sliced(start, end - start), entries,
                         std::exchange(asWritten, AsWritten::Unknown));
        if (!name)
            break;
        resolved += u'/' + *name;
    }
    return start < wanted.size() ? resolved + u'/' + wanted.sliced(start) : resolved;
}

QStringList resolvePathsIn(const QString& folder, const QStringList& names, const QString& base)
{
    const QDir resolved(resolvePath(folder, base));
    std::optional<QStringList> entries;
    QStringList paths;
    for (const QString& name : names)
        paths += QDir::cleanPath(resolved.filePath(existingName(resolved, name, entries).value_or(name)));
    return paths;
}

bool matchesWildcard(QStringView name, QStringView wildcard)
{
    // Where the last star was met, to go back to with one more character taken by it.
    qsizetype at = 0, from = 0, starAt = -1, starFrom = 0;
    while (at < name.size()) {
        if (from < wildcard.size() && wildcard[from] == u'*') {
            starAt = from++;
            starFrom = at;
        } else if (from < wildcard.size() &&
                   (wildcard[from] == u'?' ||
                    QStringView(name).sliced(at, 1).compare(wildcard.sliced(from, 1), Qt::CaseInsensitive) == 0)) {
            ++at;
            ++from;
        } else if (starAt >= 0) {
            from = starAt + 1;
            at = ++starFrom;
        } else {
            return false;
        }
    }
    while (from < wildcard.size() && wildcard[from] == u'*')
        ++from;
    return from == wildcard.size();
}

QStringList filesIn(const QString& folder, const QString& wildcard)
{
    // Matched here: Qt makes a pattern of a wildcard for each listing, and compiles it, which costs more than the
    // listing of a small folder.
    QStringList paths;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        if (matchesWildcard(file.fileName(), wildcard))
            paths += file.absoluteFilePath();
    }
    return paths;
}

QStringList withSubfolders(const QString& folder)
{
    QStringList folders{folder};
    for (const QFileInfo& inner : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        folders += inner.absoluteFilePath();
    return folders;
}

QString safeFileName(const QString& text)
{
    QString name = text.trimmed();
    for (QChar& character : name) {
        if (character < u' ' || QStringView(u"/\\:*?\"<>|").contains(character))
            character = u'_';
    }
    return name.count(u'.') == name.size() ? QString("_") : name;
}

bool leadsElsewhere(const QString& code)
{
    return code.contains(u'/') || code.contains(u'\\') || code.contains(u"..");
}

} // namespace quendral
