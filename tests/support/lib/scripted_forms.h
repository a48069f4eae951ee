#pragma once

#include "lib/interaction/forms.h"

#include <QHash>
#include <QStringList>

namespace quendral {

/// Stands in for the forms for as long as it lives, and records what is asked of them. Names are lower case.
class ScriptedForms : public FormOpener {
public:
    ScriptedForms() = default;
    ScriptedForms(const ScriptedForms&) = delete;
    ~ScriptedForms() override { setFormOpener(m_previous); }

    QHash<QString, Value> results; ///< what each modal form returns
    QStringList windows;           ///< the forms that are open
    bool editing = false;          ///< the open forms are in the middle of an edit

    QStringList calls;       ///< such as "open klanten", "run tmqzoom" and "edit klanten 000012"
    FormArguments arguments; ///< of the form started last

    void open(const FormRef& ref, const FormArguments& given) override
    {
        const QString name = keyOf(ref);
        calls << "open " + name;
        windows << name;
        arguments = given;
    }

    Value run(const FormRef& ref, const FormArguments& given) override
    {
        const QString name = keyOf(ref);
        calls << "run " + name;
        arguments = given;
        return results.value(name);
    }

    bool activate(const FormRef& ref) override { return windows.contains(keyOf(ref)); }
    bool closeIfBrowsing(const FormRef& ref) override { return !editing && windows.removeOne(keyOf(ref)); }

    void goTo(const FormRef& ref, const QString& code, bool edit) override
    {
        calls << (edit ? "edit " : "goto ") + keyOf(ref) + ' ' + code;
    }

    void focus(const FormRef& ref, const QString& code, const Field& field, bool edit) override
    {
        calls << "focus " + keyOf(ref) + ' ' + code + ' ' + field.name + (edit ? " editing" : "");
    }

private:
    static QString keyOf(const FormRef& ref) { return ref.name().trimmed().toLower(); }

    FormOpener* m_previous = setFormOpener(this);
};

} // namespace quendral
