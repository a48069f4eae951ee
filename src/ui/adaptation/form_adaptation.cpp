// How a site adapts a form: its translations and its stored properties.

#include "app/form_names.h"
#include "lib/appl/appl.h"
#include "lib/translation/translation.h"
#include "ui/adaptation/stored_properties.h"
#include "ui/dialogs/property_editor.h"
#include "ui/form/folded_part.h"
#include "ui/form/form_registry.h"

namespace quendral {

// A text such as "$abc" is looked up as "abc", and the text itself, dollar sign included, is
// returned when no translation is found. Plain text goes by its code in the application's language
// and by the text itself in another.
QString tmqform::captionText(const QString& text, const QString& code) const
{
    if (text.isEmpty())
        return text;
    // The form's own language goes before that of the application.
    const QString language = taal.isEmpty() ? appl.taal : taal;
    if (text.startsWith('$')) {
        const QString found = KiesTaal(language, text.mid(1), {.defaultText = text});
        return IsVertaald(found) ? found : text;
    }
    return language == appl.taal ? translatedCaption(code, text) : translated(language, text);
}

// Marks the captions of placed controls as stale and passes the call on to folded parts that are
// not built yet. The refresh comes last, when the marks are set.
void tmqform::retranslate()
{
    setCaption(m_caption);
    for (Control* control : m_placed)
        control->m_captionStale = true;
    for (const auto& part : m_folded) {
        if (!part->isBuilt())
            part->retranslate();
    }
    refreshform();
}

bool tmqform::editTranslation(const QString& text, const QString& code)
{
    if (text.isEmpty() || appl.allowpropchange || !isFormRegistered(forms::vertaal) || findOpenForm(forms::vertaal))
        return false;
    // The key is in upper case: "$abc" gives "ABC", and a text without a dollar sign uses the
    // upper-cased code.
    runForm(forms::vertaal, {(text.startsWith('$') ? text.mid(1) : code).toUpper(), captionText(text, code)});
    retranslate();
    return true;
}

std::vector<StoredProperty> tmqform::properties()
{
    // Writing goes through setCaption() instead of assigning m_caption directly.
    const Binding caption([this] { return Value(m_caption); }, [this](const Value& text) { setCaption(text.text()); });
    return {{"CAPTION", caption}};
}

void tmqform::loadprop()
{
    if (!windowing.LoadProperties || !appl.loadproperties)
        return;
    // One read serves the form, its placed controls and its folded parts.
    const StoredRows rows(path());
    if (rows.has(path()))
        rows.apply(path(), properties());
    for (Control* control : m_placed) {
        if (rows.has(control->path())) {
            rows.apply(control->path(), control->properties());
            control->m_captionStale = control->m_lookStale = true;
        }
    }
    for (const auto& part : m_folded)
        part->loadprop(rows);
}

// An empty list returns before the database is read.
void tmqform::loadprop(const std::vector<Control*>& controls)
{
    if (!windowing.LoadProperties || !appl.loadproperties || controls.empty())
        return;
    const StoredRows rows(path());
    for (Control* control : controls) {
        if (rows.has(control->path()))
            rows.apply(control->path(), control->properties());
    }
}

bool tmqform::editProperties(const QString& objectPath, const std::vector<StoredProperty>& objectProperties)
{
    // Returning false lets rightClicked() go on to the translation.
    if (!appl.allowpropchange || !windowing.LoadProperties)
        return false;
    if (appl.allproperties) {
        tmqprop editor(objectPath, objectProperties);
        runModal(editor);
        loadprop();
    } else {
        offerUserProperties(*this, objectPath, objectProperties, [this] { loadprop(); });
    }
    return true;
}

bool tmqform::rightClicked()
{
    // The two exclude each other: editTranslation() refuses while allowpropchange is on, so with
    // that switch on and LoadProperties off, neither opens.
    return editProperties(path(), properties()) || editTranslation(m_caption, path() + ".Caption");
}

} // namespace quendral
