#include "admin/settings.h"

#include "app/login/credentials.h"
#include "lib/appl/appl.h"
#include "lib/dossier/dossier.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/setting_values.h"
#include "platform/base/error.h"

namespace quendral {
namespace {

QString expectation(const Setting& setting)
{
    switch (setting.type) {
    case ValueType::Logical: return ".T. or .F.";
    case ValueType::Date: return "a date such as 2026-03-10";
    case ValueType::Number:
        return QString("%1 of at most %2 characters")
            .arg(std::holds_alternative<int*>(setting.storage) ? "a whole number" : "a number such as 12.5")
            .arg(setting.width);
    default: return QString("a text of at most %1 characters").arg(setting.width);
    }
}

QString passcodeVerifier(const QString& text)
{
    if (text.trimmed().size() > longestPassword)
        throw Error(QString("the log-in takes at most %1 characters").arg(longestPassword));
    return passwordVerifier(text);
}

/// The values of a setting chosen from a list, as an error names them: each stored value, with the text that the list
/// shows for it where that differs.
QString listed(const std::vector<OfferedValue>& values)
{
    QStringList names;
    for (const OfferedValue& value : values) {
        const QString stored = value.stored.toString().trimmed();
        const QString shown = value.shown.trimmed();
        names << (shown.isEmpty() || shown.compare(stored, Qt::CaseInsensitive) == 0
                      ? stored
                      : QString("%1 (\"%2\")").arg(stored, shown));
    }
    return names.join(", ");
}

Value valueFor(const Setting& setting, const QString& text)
{
    if (setting.hashed)
        return passcodeVerifier(text);
    // A setting chosen from a list is stored as the list stores it, whether its value or its text is given.
    if (const auto values = offeredValues(setting)) {
        if (const auto value = offeredValueFor(*values, text)) {
            if (const auto typed = Value::parse(setting.type, value->toString()))
                return *typed;
        }
        throw Error(QString("%1 takes one of: %2").arg(setting.name, listed(*values)));
    }
    const auto value = Value::parse(setting.type, setting.upper ? text.toUpper() : text);
    const bool isTooWide = setting.width > 0 && text.size() > setting.width;
    const bool wantsWhole = std::holds_alternative<int*>(setting.storage);
    if (!value || isTooWide || (wantsWhole && value->number() != value->number().rounded()))
        throw Error(QString("%1 takes %2").arg(setting.name, expectation(setting)));
    // Counts, times and codes are never below 0, and neither is what a mask of digits lets one type.
    const bool takesSign = !wantsWhole && (setting.mask.isEmpty() || setting.mask.contains(u'-'));
    if (setting.type == ValueType::Number && value->number() < 0 && !takesSign)
        throw Error(QString("%1 takes no number below 0").arg(setting.name));
    return *value;
}

} // namespace

void storeSetting(const QString& dossierName, const Setting& setting, const QString& text)
{
    if (setting.scope == SettingScope::User && appl.user.isEmpty())
        throw Error(setting.name + " is kept per user; give the initials with --user");
    // Opened first: the lists that some settings are chosen from are the dossier's.
    const auto dossier = setdossier(dossierName);
    const Value value = valueFor(setting, text);

    saveSetting(setting, value);
}

} // namespace quendral
