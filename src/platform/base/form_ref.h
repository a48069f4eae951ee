#pragma once

#include <QString>

namespace quendral {

/// The name under which a form is registered. Each module declares the names of its forms once, as constants in its
/// own header, and code opens forms through those:
///
///     namespace forms { inline const FormRef tarra{"tarra"}; }
///     DoForm(forms::tarra, {.code = wg.wg_nrplaat});
///
/// A name that comes from data (a menu, a setting, a stored property, a table's lookup) is made with `fromData`, and a
/// test checks those against the registry. An empty reference means that there is no form.
class FormRef {
public:
    FormRef() = default;
    explicit FormRef(const char* name) : m_name(QString::fromLatin1(name)) {}

    /// A name read from a file or a setting; trimmed, since fixed-width data pads it.
    static FormRef fromData(const QString& name)
    {
        FormRef ref;
        ref.m_name = name.trimmed();
        return ref;
    }

    const QString& name() const { return m_name; }
    bool isEmpty() const { return m_name.isEmpty(); }
    explicit operator bool() const { return !isEmpty(); }

    /// Form names are case-blind.
    friend bool operator==(const FormRef& a, const FormRef& b)
    {
        return a.m_name.compare(b.m_name, Qt::CaseInsensitive) == 0;
    }

private:
    QString m_name;
};

} // namespace quendral
