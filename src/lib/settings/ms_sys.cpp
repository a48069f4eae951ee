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
#include "platform/base/text.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>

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

/// Empty when there is no file. Raises FileError unless all of it is sound.
QJsonObject readEntries()
{
    const QString path = filePath();
    if (!QFile::exists(path))
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(readFile(path));
    const QJsonObject entries = document.object();
    const auto isSound = [&](const Setting& variable) {
        return !entries.contains(variable.name) || decode(variable, entries[variable.name]);
    };
    if (!document.isObject() || !std::ranges::all_of(msSettings(), isSound))
        throw FileError(path, translated("het bestand is beschadigd"));
    return entries;
}

void applyFile()
{
    const QJsonObject entries = readEntries();
    for (const Setting& variable : msSettings())
        if (const auto value = decode(variable, entries[variable.name]))
            variable.set(*value);
}

void rememberAll()
{
    for (const Setting& variable : msSettings())
        stored.remember(variable);
}

} // namespace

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

    QJsonObject entries = readEntries();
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
