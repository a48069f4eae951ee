#include "lib/settings/setting.h"

#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"

#include <QHash>

#include <array>
#include <string_view>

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

/// A default text that holds the same for every number of its series.
constexpr bool isPlainText(const Declaration& declared)
{
    const auto* text = std::get_if<const char*>(&declared.initial);
    return text && std::holds_alternative<QString*>(declared.first) &&
           std::string_view(*text).find("%1") == std::string_view::npos;
}

/// The plain default texts of a table of declarations, one after the other, already in the form that a QString holds,
/// and the size of each (none for a setting whose default is no plain text): a start gives each text setting its
/// default by pointing it at these, without making or converting a thousand texts.
template <const auto& declarations>
constexpr auto plainTexts = [] {
    constexpr std::size_t length = [] {
        std::size_t sum = 0;
        for (const Declaration& declared : declarations)
            if (isPlainText(declared))
                sum += std::string_view(std::get<const char*>(declared.initial)).size() + 1;
        return sum;
    }();
    struct {
        // Each ends in a null, as code that hands a setting's text to C may expect.
        std::array<char16_t, length + 1> texts{};
        std::array<qsizetype, std::size(declarations)> sizes{};
    } plain;
    std::size_t at = 0;
    for (std::size_t index = 0; index < std::size(declarations); ++index) {
        const Declaration& declared = declarations[index];
        plain.sizes[index] = -1;
        if (!isPlainText(declared))
            continue;
        const std::string_view text(std::get<const char*>(declared.initial));
        for (const char c : text) {
            // Settings are named and set in ASCII; a default beyond it would need decoding here.
            if (static_cast<unsigned char>(c) >= 0x80)
                throw "a default text outside ASCII";
            plain.texts[at++] = char16_t(c);
        }
        ++at;
        plain.sizes[index] = qsizetype(text.size());
    }
    return plain;
}();

/// Gives each declared setting its default, without describing it.
template <const auto& declarations>
void applyDeclaredDefaults()
{
    const char16_t* text = plainTexts<declarations>.texts.data();
    // An empty default stays as QString::fromUtf8 makes it, so that the variables compare as before.
    const QString empty = QString::fromUtf8("");
    for (std::size_t index = 0; index < std::size(declarations); ++index) {
        const Declaration& declared = declarations[index];
        if (const qsizetype size = plainTexts<declarations>.sizes[index]; size >= 0) {
            const QString initial =
                size == 0 ? empty : QString::fromRawData(reinterpret_cast<const QChar*>(text), size);
            text += size + 1;
            QString* first = std::get<QString*>(declared.first);
            std::fill(first, first + declared.count, initial);
            continue;
        }
        // The defaults that are already of the variable's kind, as a Value would give them.
        const bool stored = std::visit(
            [count = declared.count]<typename T, typename U>(T* first, const U& initial) {
                if constexpr (std::same_as<T, U> || (std::same_as<T, Decimal> && std::same_as<U, int>))
                    std::fill(first, first + count, T(initial));
                else if constexpr ((std::same_as<T, int> || std::same_as<T, Decimal>)&&std::same_as<U, OwnNumber>)
                    for (int number = 1; number <= count; ++number)
                        first[number - 1] = T(number);
                else
                    return false;
                return true;
            },
            declared.first, declared.initial);
        if (stored)
            continue;
        for (int number = 1; number <= declared.count; ++number) {
            const Value initial = defaultOf(declared, number);
            std::visit([&](auto* first) { store(first + number - 1, initial); }, declared.first);
        }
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
    (applyDeclaredDefaults<sysvarDeclarations>(), applyDeclaredDefaults<msDeclarations>(), true);

} // namespace

void describeSettings()
{
    catalogue();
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
