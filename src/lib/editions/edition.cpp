/*
 * Keeps the registered editions and decides which of them serve the running program. Modules
 * declare their places first; registerEdition() then lets an edition fill them, and raises for a
 * place it doesn't know. Later questions start from currentChoice(), which reads the settings and
 * the program's names afresh, so a changed setting counts from the next call. activeEditions()
 * orders the matching editions, and editionForm() picks a form by the edition value, or through
 * the active editions when there is none.
 */
#include "lib/editions/edition.h"

#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "masterdata/form_names.h"
#include "platform/base/text.h"
#include "weighing/form_names.h"

#include <set>
#include <stdexcept>

namespace quendral {
namespace {

std::set<std::string>& declaredPlaces()
{
    // Built at the first call, so that it also exists for a caller that runs during static
    // initialisation.
    static std::set<std::string> places;
    return places;
}

std::vector<std::unique_ptr<Edition>>& editions()
{
    static std::vector<std::unique_ptr<Edition>> registered;
    return registered;
}

const char* suffixOf(FormRole role)
{
    switch (role) {
    case FormRole::Screen: return "_weeg_uitvoeren";
    case FormRole::SecondSearch: return "_serweeg";
    case FormRole::Card: return "_weeg_fiche";
    case FormRole::SoilProject: return "_weeg_grond";
    case FormRole::Consultation: return "_weeg_consultatie";
    case FormRole::ConsultationFilter: return "_weeg_consultatie_filter";
    }
    return "";
}

/// The forms of the Qerna line, on which an edition without forms of its own for a role stands. The line has no
/// search for the second weighing and no consultation: the core's serve it.
FormRef qernaForm(FormRole role)
{
    switch (role) {
    case FormRole::Screen: return forms::qerna_weeg_uitvoeren;
    case FormRole::Card: return forms::qerna_weeg_fiche;
    case FormRole::SoilProject: return forms::qerna_weeg_grond;
    case FormRole::ConsultationFilter: return forms::qerna_weeg_consultatie_filter;
    case FormRole::SecondSearch:
    case FormRole::Consultation: return {};
    }
    return {};
}

} // namespace

bool EditionChoice::isValue(const QString& name) const
{
    return sameName(value, name);
}

void declarePlaceName(const char* name)
{
    // The names form a set, so declaring one again changes nothing.
    declaredPlaces().insert(name);
}

bool isPlaceDeclared(const char* name)
{
    return declaredPlaces().contains(name);
}

void Extensions::take(const std::string& name, std::any value)
{
    // Places are matched by name alone, so the module that declares a place must do so before the
    // edition is registered.
    if (!declaredPlaces().contains(name))
        throw std::logic_error("An edition fills the place '" + name + "', which no module declares");
    if (!m_values.emplace(name, std::move(value)).second)
        throw std::logic_error("An edition fills the place '" + name + "' twice");
}

void Extensions::form(FormRole role, const FormRef& name)
{
    if (!m_forms.emplace(role, name).second)
        throw std::logic_error("An edition names two forms for one role");
}

FormRef Extensions::form(FormRole role) const
{
    const auto found = m_forms.find(role);
    return found == m_forms.end() ? FormRef() : found->second;
}

void registerEdition(std::unique_ptr<Edition> edition)
{
    for (const auto& known : editions()) {
        if (sameName(known->name(), edition->name()))
            throw std::logic_error("The edition '" + edition->name().toStdString() + "' is registered twice");
    }
    // Filled before it joins the list: when fill() raises, the edition is destroyed and the list
    // stays as it was.
    edition->fill(edition->m_extensions);
    editions().push_back(std::move(edition));
}

void clearEditions()
{
    // The list owns the editions, so pointers handed out earlier, to them or to their extensions,
    // dangle after this.
    editions().clear();
}

void unregisterEdition(const QString& name)
{
    std::erase_if(editions(), [&](const auto& edition) { return sameName(edition->name(), name); });
}

std::vector<const Edition*> registeredEditions()
{
    std::vector<const Edition*> all;
    for (const auto& edition : editions())
        all.push_back(edition.get());
    return all;
}

std::vector<std::pair<QString, QString>> offeredEditions()
{
    std::vector<std::pair<QString, QString>> offered{{"-", "Niet gebruiken"}, {"Qerna", "Qerna"}};
    for (const auto& edition : editions()) {
        if (const QString text = edition->offeredAs(); !text.isEmpty())
            offered.emplace_back(edition->name(), text);
    }
    return offered;
}

EditionChoice currentChoice()
{
    return {.value = sysvar.weeg_versie.trimmed(),
            .menu = appl.menu.trimmed(),
            .program = appl.progname.trimmed(),
            .importRoutine = sysvar.user_import_routine.trimmed().toUpper(),
            .exportRoutine = sysvar.user_export_routine.trimmed().toUpper()};
}

std::vector<const Edition*> activeEditions()
{
    const EditionChoice choice = currentChoice();
    std::vector<const Edition*> active;
    for (const auto& edition : editions()) {
        // The edition named by the value goes in front of those already found. With A, B and C
        // registered, the value "C" and A active through its menu, the result is C, A. An edition
        // whose isActive() refuses the choice is left out, even when the value is its name.
        if (choice.isValue(edition->name()) && edition->isActive(choice))
            active.insert(active.begin(), edition.get());
        else if (edition->isActive(choice))
            active.push_back(edition.get());
    }
    return active;
}

const Edition* activeEdition()
{
    const auto active = activeEditions();
    return active.empty() ? nullptr : active.front();
}

bool hasEdition()
{
    // The value alone decides, so a name that no registered edition has counts as an edition too.
    const QString value = currentChoice().value;
    return !value.isEmpty() && value != "-";
}

FormRef editionForm(FormRole role)
{
    if (!hasEdition()) {
        // An edition chosen by a menu or a program name names only the forms that it has of its own.
        for (const Edition* edition : activeEditions()) {
            if (const FormRef own = edition->extensions().form(role))
                return own;
        }
        return {};
    }
    const EditionChoice choice = currentChoice();
    // With a value set, the edition of that name alone is asked, without regard to isActive() or
    // to others active beside it. An empty result means the core's form, also where the Qerna line
    // has none for the role.
    for (const auto& edition : editions()) {
        if (!choice.isValue(edition->name()))
            continue;
        if (const FormRef own = edition->extensions().form(role))
            return own;
        return edition->basedOnQerna() ? qernaForm(role) : FormRef();
    }
    // The value "Abc" with the role Card gives "Abc_weeg_fiche".
    return FormRef::fromData(choice.value + suffixOf(role));
}

} // namespace quendral
