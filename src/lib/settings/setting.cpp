#include "lib/settings/setting.h"

#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"

#include <QHash>

namespace quendral {

tmqSysVarDos sysvar;

#define SETTING(Type, name, ...) Type name;
#define SERIES(Type, name, count, ...) Series<Type, count> name;
#include "schema/settings/ms_sys.def"
#undef SETTING
#undef SERIES

namespace {

constexpr struct OwnNumber {
} ownNumber;

void store(bool* stored, const Value& value)
{
    *stored = value.logical();
}

void store(int* stored, const Value& value)
{
    *stored = value.integer();
}

void store(Decimal* stored, const Value& value)
{
    *stored = value.number();
}

void store(QString* stored, const Value& value)
{
    *stored = value.text();
}

void store(Date* stored, const Value& value)
{
    *stored = value.date();
}

constexpr int colour(int red, int green, int blue)
{
    return red + 256 * green + 65536 * blue;
}

/// One line of a declaration file.
struct Declaration {
    struct Traits {
        const char* mask = "";
        int width = 0;
        bool upper = false;
        bool secret = false;
        bool hashed = false;
    };

    const char* name;
    Setting::Storage first;
    int count;
    std::variant<bool, int, const char*, Date, OwnNumber> initial;
    Traits traits;
};

#define SETTING(Type, name, initial, ...) {#name, &OWNER name, 1, initial, {__VA_ARGS__}},
#define SERIES(Type, name, count, initial, ...) {#name, OWNER name.values, count, initial, {__VA_ARGS__}},

#define OWNER sysvar.
constexpr Declaration sysvarDeclarations[] = {
#include "schema/settings/sysvar.def"
};
#undef OWNER

#define OWNER
constexpr Declaration msDeclarations[] = {
#include "schema/settings/ms_sys.def"
};

Value defaultOf(const Declaration& declared, int number)
{
    const auto toValue = [number]<typename T>(T initial) -> Value {
        if constexpr (std::same_as<T, OwnNumber>)
            return number;
        else if constexpr (std::same_as<T, const char*>) {
            // Only some defaults of a series name its number; the others are a thousand texts made before `main`.
            QString text = QString::fromUtf8(initial);
            if (text.contains(u"%1"))
                text.replace(QLatin1StringView("%1"), QString::number(number));
            return text;
        } else
            return initial;
    };
    return std::visit(toValue, declared.initial);
}

SettingScope scopeOf(QStringView name)
{
    if (name.startsWith(u"__"))
        return SettingScope::Machine;
    return name.startsWith(u'_') ? SettingScope::User : SettingScope::Global;
}

/// The name of a series' setting has its number in the place of the N. Names are identifiers, so ASCII.
QString nameOf(const Declaration& declared, int number)
{
    QString name = QString::fromLatin1(declared.name);
    if (name.contains(u'N'))
        name.replace(u'N', QString::number(number));
    return name;
}

/// A mask says it all; a number without one gets room for any everyday value.
void deriveFormat(Setting& setting)
{
    if (!setting.mask.isEmpty()) {
        const qsizetype point = setting.mask.indexOf(u'.');
        setting.width = int(setting.mask.size());
        setting.decimals = point < 0 ? 0 : int(setting.width - point - 1);
        setting.upper = setting.mask.contains(u'!');
    } else if (setting.type == ValueType::Number) {
        setting.width = 9;
        setting.decimals = std::holds_alternative<Decimal*>(setting.storage) ? 2 : 0;
    }
}

Setting describe(const Declaration& declared, int number)
{
    // About a thousand are described at each start, on a worker beside it.
    QString name = nameOf(declared, number);
    const SettingScope scope = scopeOf(name);
    Setting setting{
        .name = std::move(name),
        .defaultValue = defaultOf(declared, number),
        .scope = scope,
        .mask = *declared.traits.mask ? QString::fromUtf8(declared.traits.mask) : QString(),
        .width = declared.traits.width,
        .upper = declared.traits.upper,
        .secret = declared.traits.secret,
        .hashed = declared.traits.hashed,
        .storage = std::visit([number](auto* first) { return Setting::Storage(first + number - 1); }, declared.first),
    };
    // From the kind of variable, not from its value: another thread may be using the variables meanwhile.
    setting.type = std::visit([]<typename T>(const T*) { return Value(T{}).type(); }, setting.storage);
    deriveFormat(setting);
    return setting;
}

/// Gives each declared setting its default, without describing it.
void applyDeclaredDefaults(std::span<const Declaration> declarations)
{
    for (const Declaration& declared : declarations)
        for (int number = 1; number <= declared.count; ++number) {
            const Value initial = defaultOf(declared, number);
            std::visit([&](auto* first) { store(first + number - 1, initial); }, declared.first);
        }
}

/// The descriptions of the settings, by name and by address.
struct Catalogue {
    QHash<QString, const Setting*> byName;
    QHash<const void*, const Setting*> byAddress;
    std::vector<Setting> ofSysvar = add(sysvarDeclarations);
    std::vector<Setting> ofMs = add(msDeclarations);

    std::vector<Setting> add(std::span<const Declaration> declarations)
    {
        std::vector<Setting> settings;
        // Room for all at once: the program makes them before it starts.
        std::size_t count = 0;
        for (const Declaration& declared : declarations)
            count += declared.count;
        settings.reserve(count);
        byName.reserve(byName.size() + count);
        byAddress.reserve(byAddress.size() + count);
        for (const Declaration& declared : declarations)
            for (int number = 1; number <= declared.count; ++number)
                settings.push_back(describe(declared, number));
        for (const Setting& setting : settings) {
            byName.insert(setting.name, &setting);
            std::visit([&](const void* address) { byAddress.insert(address, &setting); }, setting.storage);
        }
        return settings;
    }
};

/// Described when first asked for: there are about a thousand, and the start has more urgent work.
const Catalogue& catalogue()
{
    static const Catalogue described;
    return described;
}

// Right after the variables above, so that they hold their defaults from the start.
[[maybe_unused]] const bool defaultsApplied =
    (applyDeclaredDefaults(sysvarDeclarations), applyDeclaredDefaults(msDeclarations), true);

} // namespace

std::future<void> describeSettingsAhead()
{
    return std::async(std::launch::async, [] { catalogue(); });
}

Value Setting::get() const
{
    return std::visit([](const auto* stored) { return Value(*stored); }, storage);
}

void Setting::set(const Value& value) const
{
    std::visit([&](auto* stored) { store(stored, value); }, storage);
}

std::span<const Setting> sysvarSettings()
{
    return catalogue().ofSysvar;
}

std::span<const Setting> msSettings()
{
    return catalogue().ofMs;
}

const Setting* findSetting(const QString& name)
{
    // The names are plain letters and digits, and stored codes are in capitals, which are lowered here without the
    // tables of Unicode: a start looks up every stored setting.
    QString key = name.trimmed();
    for (QChar& character : key) {
        const char16_t code = character.unicode();
        if (code >= 0x80)
            return catalogue().byName.value(key.toLower());
        if (code >= u'A' && code <= u'Z')
            character = QChar(code + (u'a' - u'A'));
    }
    return catalogue().byName.value(key);
}

const Setting* settingAt(const void* address)
{
    return catalogue().byAddress.value(address);
}

void applyDefaults(std::span<const Setting> settings)
{
    for (const Setting& setting : settings)
        setting.set(setting.defaultValue);
}

} // namespace quendral
