/*
 * Gives the fields of the global `appl` names, so that tmq.ini can set them and expressions can
 * read them as text keys. Tables pair a name with a pointer into `appl`, and the direction of
 * access decides which tables are searched: `configureAppl` adds `writeOnly` to the shared
 * `configurable`, `applProperty` adds `readOnly`. Settings go the same way through
 * `settingReader`. Expressions reach all of this only after `registerSettingObjects` has run.
 */
#include "lib/appl/properties.h"

#include "lib/appl/appl.h"
#include "lib/settings/setting.h"
#include "platform/base/text.h"
#include "platform/expr/scope.h"

#include <span>

namespace quendral {
namespace {

using Property = std::variant<bool*, int*, Decimal*, QString*, Date*, Value*>;

/// A table of properties by name, made by the compiler: a start looks up a few, and need not hash them all first.
struct Named {
    // Must be in small letters: `findProperty` lowers the key it is given but not this name, so an
    // entry with a capital would never be found.
    const char* name;
    Property property;
};

// clang-format off
#define PROPERTY(name) {#name, &appl.name}

/// tmq.ini sets these, and expressions read them.
constexpr Named configurable[]{
    PROPERTY(progname), PROPERTY(trevinox), PROPERTY(tolvenix), PROPERTY(fact), PROPERTY(boek), PROPERTY(menu),
    PROPERTY(usermenu), PROPERTY(repair), PROPERTY(userproperties), PROPERTY(newmessagebox), PROPERTY(tooltips),
    PROPERTY(bevcre), PROPERTY(messageserver), PROPERTY(beheerbar_show), PROPERTY(speedup), PROPERTY(geengrc),
    PROPERTY(xpstyle), PROPERTY(autorestart), PROPERTY(web_smtpserver), PROPERTY(web_emailfrom),
    PROPERTY(voorraad_dossiers), PROPERTY(voorraad_dossier_stock), PROPERTY(exedir), PROPERTY(dossier),
    PROPERTY(datapath), PROPERTY(defdir), PROPERTY(fotos_path), PROPERTY(archief_path), PROPERTY(word_path),
    PROPERTY(template_path_word), PROPERTY(template_path_melkorp), PROPERTY(messagedossier), PROPERTY(machine),
    PROPERTY(taal), PROPERTY(allowimportexport), PROPERTY(vertaal_setup), PROPERTY(createtranslation),
    PROPERTY(vertaal_database), PROPERTY(debug), PROPERTY(log), PROPERTY(closetouchdsp), PROPERTY(stoptimers),
    PROPERTY(sim), PROPERTY(simbadge), PROPERTY(badge), PROPERTY(print_melding_tonen), PROPERTY(modifyreport),
};

/// Only tmq.ini sets these. Its `user` merely proposes a name: who is logged in is for the log-in to say.
constexpr Named writeOnly[]{
    // Under the key `user` the two directions part: a line `user=jan` fills `appl.login_name`,
    // while an expression that reads `appl.user` gets `appl.user` from `readOnly`.
    PROPERTY(sql_connectionstring), PROPERTY(sql_connectionstringpelidor), {"user", &appl.login_name},
};

/// Expressions read these. Anyone can edit a tmq.ini, so all that grants a right belongs here.
constexpr Named readOnly[]{
    PROPERTY(progdir), PROPERTY(tempdir), PROPERTY(system_point), PROPERTY(user), PROPERTY(username), PROPERTY(usergrp),
    PROPERTY(taaldb), PROPERTY(tmq), PROPERTY(design), PROPERTY(permissions), PROPERTY(advancedaccess),
    PROPERTY(allowdelconweeg), PROPERTY(alloweditweight), PROPERTY(allowpropchange), PROPERTY(loadproperties),
    PROPERTY(allproperties), PROPERTY(vertaal), PROPERTY(login_exclusive), PROPERTY(startup_time),
    PROPERTY(verplichtcolor), PROPERTY(gewicht), PROPERTY(lastnetto), PROPERTY(copies), PROPERTY(van), PROPERTY(tot),
    PROPERTY(totpages), PROPERTY(printer), PROPERTY(ladenr), PROPERTY(lade), PROPERTY(printcopy), PROPERTY(printfilter),
    PROPERTY(quendral_lijsten_filter_periode), PROPERTY(buffer1), PROPERTY(buffer2),
    PROPERTY(consultatie_filter_van), PROPERTY(consultatie_filter_tot), PROPERTY(consultatie_filter_produkt1),
    PROPERTY(consultatie_filter_produkt2), PROPERTY(firma_count),
};
// clang-format on

std::optional<Property> findProperty(const QString& name, std::span<const Named> others)
{
    const QString key = name.toLower();
    // The shared table goes first, so a name that stood in both would resolve to its entry there.
    for (const std::span<const Named> properties : {std::span<const Named>(configurable), others})
        for (const Named& named : properties)
            if (key == QLatin1StringView(named.name))
                return named.property;
    return std::nullopt;
}

// The flag splits the settings in two: each reader answers for its own half and gives nothing for
// the other, nor for a secret or hashed setting.
ObjectReader settingReader(bool msVariables)
{
    return [msVariables](const QString& name) -> std::optional<Value> {
        const Setting* setting = findSetting(name);
        if (!setting || setting->secret || setting->hashed || isMsVariable(*setting) != msVariables)
            return std::nullopt;
        return setting->get();
    };
}

} // namespace

std::optional<Value> applProperty(const QString& name)
{
    const auto property = findProperty(name, readOnly);
    if (!property)
        return std::nullopt;
    // Reads through the pointer at the moment of the call, so an expression sees the present
    // value. A new type in `Property` must also convert to `Value`.
    return std::visit([](const auto* value) { return Value(*value); }, *property);
}

void configureAppl(const QString& key, const QString& value)
{
    const auto property = findProperty(key, writeOnly);
    if (!property)
        return;
    // Text is tested first, so a text property given YES holds that word. A flag given 1 or
    // nothing keeps its value, whereas an empty value clears a text.
    if (QString* const* text = std::get_if<QString*>(&*property))
        **text = value;
    else if (sameName(value, "YES") || sameName(value, "NO"))
        *std::get<bool*>(*property) = sameName(value, "YES");
}

void registerSettingObjects()
{
    registerObject("appl", applProperty);
    registerObject("sysvar", settingReader(false));
    // The empty object name serves variables written without a prefix, such as `ms_x`;
    // `sysvar.ms_x` finds nothing.
    registerObject({}, settingReader(true));
}

} // namespace quendral
