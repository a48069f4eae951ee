#pragma once

#include "platform/base/form_ref.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quendral {

/// What selects an edition: the edition value, the active menu file, the program's name and the site's exchange
/// routines. Only `activeEdition()` reads these from the settings; an edition is asked with a copy.
struct EditionChoice {
    QString value;         ///< `weeg_versie`, trimmed; "-" or empty for none
    QString menu;          ///< the file name of the active main menu
    QString program;       ///< the running program's file name without extension
    QString importRoutine; ///< `user_import_routine`, trimmed, in capitals
    QString exportRoutine; ///< `user_export_routine`, trimmed, in capitals

    /// Whether the edition value is this name, in any letter case.
    bool isValue(const QString& name) const;
};

/// A place in the core that an edition may fill with a value of type T. The core declares each place once, as a
/// constant beside the code that uses it, and declares it when its module registers (`declarePlace`).
template <class T>
struct ExtensionPoint {
    const char* name;
};

/// The roles in which an edition puts a form of its own in the place of the core's.
enum class FormRole {
    Screen,             ///< the weighing screen, "_weeg_uitvoeren"
    SecondSearch,       ///< the search of the open weighing for a second weighing
    Card,               ///< the weighing record card, "_weeg_fiche"
    SoilProject,        ///< the soil-project form, "_weeg_grond"
    Consultation,       ///< the consultation of the weighings
    ConsultationFilter, ///< its filter, "_weeg_consultatie_filter"
};

void declarePlaceName(const char* name);
bool isPlaceDeclared(const char* name);

/// Makes a place known; filling one that was never declared is an error.
template <class T>
void declarePlace(const ExtensionPoint<T>& place)
{
    declarePlaceName(place.name);
}

/// What one edition has put in the places of the core.
class Extensions {
public:
    /// Raises when the place was never declared, or when this edition filled it already.
    template <class T>
    void fill(const ExtensionPoint<T>& place, T value)
    {
        take(place.name, std::any(std::move(value)));
    }

    template <class T>
    const T* find(const ExtensionPoint<T>& place) const
    {
        const auto found = m_values.find(place.name);
        return found == m_values.end() ? nullptr : std::any_cast<T>(&found->second);
    }

    void form(FormRole role, const FormRef& name);
    FormRef form(FormRole role) const;

private:
    void take(const std::string& name, std::any value);

    std::map<std::string, std::any> m_values;
    std::map<FormRole, FormRef> m_forms;
};

/// A customer edition: a module of its own that says when it is active and what it puts in the core's places.
class Edition {
public:
    virtual ~Edition() = default;

    /// Its edition value, as the settings form stores it, such as "Pemra".
    virtual QString name() const = 0;
    /// Whether the choice makes it active. By default: the edition value is its name.
    virtual bool isActive(const EditionChoice& choice) const { return choice.isValue(name()); }
    /// Whether its forms stand on Qerna's where it has none of its own; else on the core's.
    virtual bool basedOnQerna() const { return true; }
    /// The text under which the weighing settings offer its edition value; empty when they don't offer it.
    virtual QString offeredAs() const { return {}; }

    const Extensions& extensions() const { return m_extensions; }

protected:
    /// Fills the places; called once, when the edition is registered.
    virtual void fill(Extensions& places) = 0;

private:
    friend void registerEdition(std::unique_ptr<Edition> edition);
    Extensions m_extensions;
};

/// Makes an edition known; a name registered twice is an error.
void registerEdition(std::unique_ptr<Edition> edition);
/// Forgets every edition; the places stay declared.
void clearEditions();
void unregisterEdition(const QString& name);
std::vector<const Edition*> registeredEditions();
/// The edition values that the settings offer, with their texts: none, the base edition Qerna, and each registered
/// edition that offers itself, in the order of registration.
std::vector<std::pair<QString, QString>> offeredEditions();

/// The choice as the settings and the program now make it.
EditionChoice currentChoice();
/// The editions that the choice makes active, in the order of registration. An edition chosen by its value comes
/// first; others, chosen by a menu, a program name or a routine, may be active beside it.
std::vector<const Edition*> activeEditions();
/// The one chosen by the edition value, or else the first active one; null for none.
const Edition* activeEdition();

/// What the first active edition that fills the place put there; null when none does.
template <class T>
const T* extension(const ExtensionPoint<T>& place)
{
    for (const Edition* edition : activeEditions()) {
        if (const T* value = edition->extensions().find(place))
            return value;
    }
    return nullptr;
}

/// Every value that the active editions put in the place, in their order.
template <class T>
std::vector<const T*> extensions(const ExtensionPoint<T>& place)
{
    std::vector<const T*> values;
    for (const Edition* edition : activeEditions()) {
        if (const T* value = edition->extensions().find(place))
            values.push_back(value);
    }
    return values;
}

/// False for the plain program, whose edition value is "-" or blank.
bool hasEdition();

/// The form of the edition in that role: its own, else Qerna's, else none (the core's). An edition value that no
/// registered edition has gives the form named after the value and the role, as the dossiers of older editions expect.
/// Without an edition value, an edition that a menu or the program's name makes active gives its own form, if any.
FormRef editionForm(FormRole role);

} // namespace quendral
