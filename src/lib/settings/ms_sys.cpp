#include "lib/settings/ms_sys.h"

#include "lib/appl/appl.h"
#include "lib/appl/code_lists.h"
#include "lib/settings/device_tables.h"
#include "lib/settings/setting.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>

#include <future>
#include <optional>
#include <vector>

// The file is a JSON object with a text per variable: the letter of its kind, a colon and its value, as in
// "ms_btw3": "N:21". Names that this version does not know are kept for the version that wrote them.

namespace quendral {
namespace {

ChangeTracker stored;

QString filePath()
{
    return appl.path("MS_SYS.MEM");
}

QString kindOf(const Setting& variable)
{
    switch (variable.type) {
    case ValueType::Number: return "N:";
    case ValueType::Logical: return "L:";
    case ValueType::Date: return "D:";
    default: return "C:";
    }
}

/// Nothing when the entry is no value that the variable can hold.
std::optional<Value> decode(const Setting& variable, const QJsonValue& entry)
{
    const QString text = entry.toString(), kind = kindOf(variable);
    const auto value = text.startsWith(kind) ? Value::parse(variable.type, text.mid(kind.size())) : std::nullopt;
    const bool overflows = value && std::holds_alternative<int*>(variable.storage) && value->number().abs() > INT_MAX;
    return overflows ? std::nullopt : value;
}

/// What a file holds, and gives each variable of msSettings() in their order; nothing where the file is not there.
struct Values {
    QJsonObject entries;
    std::vector<std::optional<Value>> values;
    bool sound = true; ///< False where the file is no object, or holds a value that its variable cannot hold.
};

Values readValues(const QString& path)
{
    Values read;
    if (!QFile::exists(path))
        return read;
    const QJsonDocument document = QJsonDocument::fromJson(readFile(path));
    read.entries = document.object();
    read.sound = document.isObject();
    for (const Setting& variable : msSettings()) {
        const auto entry = read.entries.constFind(variable.name);
        std::optional<Value>& value = read.values.emplace_back();
        if (entry != read.entries.constEnd() && !(value = decode(variable, *entry)))
            read.sound = false;
    }
    return read;
}

/// Raises FileError unless all of it is sound.
Values readSound(Values read, const QString& path)
{
    if (!read.sound)
        throw FileError(path, translated("het bestand is beschadigd"));
    return read;
}

/// The file read on a worker while the program starts; see readMsSysAhead().
struct ReadAhead {
    QString path;
    FileVersion version; ///< the file's before it was read
    std::future<std::optional<Values>> values;
};

std::optional<ReadAhead>& readAhead()
{
    static std::optional<ReadAhead> ahead;
    return ahead;
}

Values takeValues(const QString& path)
{
    if (std::optional<ReadAhead> ahead = std::exchange(readAhead(), std::nullopt); ahead && ahead->path == path) {
        std::optional<Values> read = ahead->values.get();
        if (read && ahead->version == fileVersion(path))
            return std::move(*read);
    }
    return readValues(path);
}

void applyFile()
{
    const QString path = filePath();
    const Values read = readSound(takeValues(path), path);
    const std::span<const Setting> variables = msSettings();
    for (std::size_t at = 0; at < read.values.size(); ++at)
        if (read.values[at])
            variables[at].set(*read.values[at]);
}

void rememberAll()
{
    for (const Setting& variable : msSettings())
        stored.remember(variable);
}

} // namespace

void readMsSysAhead(const QString& folder)
{
    const QString path = resolvePath("MS_SYS.MEM", folder);
    // Taken before the file is read, so that a change while it is read is seen too.
    const FileVersion version = fileVersion(path);
    readAhead() = ReadAhead{path, version, std::async(std::launch::async, [path]() -> std::optional<Values> {
                                try {
                                    return readValues(path);
                                } catch (const Error&) {
                                    return std::nullopt; // DefPublic() reads it again, and says why it cannot
                                }
                            })};
}

void DefPublic()
{
    applyDefaults(msSettings());
    ms_eersteweek = today();
    guarded(applyFile);
    rememberAll();
    lists::buildFromSettings();
    appl.taal = isBlank(ms_taal) ? "N" : ms_taal.trimmed();
}

QString storedLanguage(const QString& file)
{
    if (const QFileInfo info(file); !info.isFile() || !info.isReadable())
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(readFile(file));
    const auto value = decode(*settingAt(&ms_taal), document.object()["ms_taal"]);
    return value ? value->text().trimmed() : QString();
}

void LeesSysteem()
{
    DefPublic();
    buildDeviceTables();
}

void saveMsSys()
{
    const QString path = filePath();
    QLockFile lock(path + ".lock");
    // In short tries: one long try pauses ever longer, and so loses to whoever comes later.
    for (const QDeadlineTimer patience(10s); !lock.tryLock(20ms);) {
        if (patience.hasExpired() || lock.error() != QLockFile::LockFailedError)
            throw FileError(path, translated("het bestand is in gebruik"));
    }

    QJsonObject entries = readSound(readValues(path), path).entries;
    for (const Setting& variable : msSettings())
        if (stored.isChanged(variable) || !entries.contains(variable.name))
            entries[variable.name] = kindOf(variable) + variable.get().toString();
    replaceFile(path, QJsonDocument(entries).toJson());
    rememberAll();
}

void saveSetting(const Setting& setting, const Value& value)
{
    setting.set(value);
    if (isMsVariable(setting))
        saveMsSys();
    else
        sysvar.save();
}

} // namespace quendral
