#include "platform/base/paths.h"

#include "platform/base/text.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace quendral {
namespace {

QString executableFolder()
{
    static const QString folder = QFileInfo(QFileInfo("/proc/self/exe").symLinkTarget()).path();
    return folder;
}

QStringList entriesOf(const QDir& folder)
{
    return folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
}

/// `entries` is the folder's listing, made when first needed.
QString existingName(const QDir& folder, const QString& name, std::optional<QStringList>& entries)
{
    if (folder.exists(name))
        return name;
    if (!entries)
        entries = entriesOf(folder);
    const auto match = std::ranges::find_if(*entries, [&](auto& entry) { return sameName(entry, name); });
    return match == entries->end() ? name : *match;
}

QString existingName(const QDir& folder, const QString& name)
{
    std::optional<QStringList> entries;
    return existingName(folder, name, entries);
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
    QString resolved = "/";
    for (const QString& name : wanted.split(u'/', Qt::SkipEmptyParts))
        resolved = QDir(resolved).filePath(existingName(resolved, name));
    return resolved;
}

QStringList resolvePathsIn(const QString& folder, const QStringList& names, const QString& base)
{
    const QDir resolved(resolvePath(folder, base));
    std::optional<QStringList> entries;
    QStringList paths;
    for (const QString& name : names)
        paths += QDir::cleanPath(resolved.filePath(existingName(resolved, name, entries)));
    return paths;
}

QStringList filesIn(const QString& folder, const QString& wildcard)
{
    QStringList paths;
    for (const QFileInfo& file : QDir(folder).entryInfoList({wildcard}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        paths += file.absoluteFilePath();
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
