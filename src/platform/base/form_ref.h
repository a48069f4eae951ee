#pragma once

#include <QString>
#include <QStringView>

#include <string>

namespace quendral {

/// The name under which a form is registered. Each module declares the names of its forms once, as constants in its
/// own header, and code opens forms through those:
///
///     namespace forms { inline constexpr FormRef tarra{u"tarra"}; }
///     DoForm(forms::tarra, {.code = wg.wg_nrplaat});
///
/// A constant is the compiler's own data: the program makes nothing for its hundreds of names before it starts. A name
/// that comes from data (a menu, a setting, a stored property, a table's lookup) is made with `fromData`, and a test
/// checks those against the registry. An empty reference means that there is no form. A reference is a small value
/// that is copied freely; the text that it refers to lives as long as the program.
class FormRef {
public:
    constexpr FormRef() = default;
    template <std::size_t N>
    constexpr explicit FormRef(const char16_t (&name)[N])
        : m_text(name), m_size(qsizetype(std::char_traits<char16_t>::length(name)))
    {
    }

    /// A name read from a file or a setting; trimmed, since fixed-width data pads it. Each different name is kept
    /// once for the rest of the run: there are a few hundred forms, and a reference must not outlive its text.
    static FormRef fromData(const QString& name);

    /// The text, without copying it.
    QString name() const
    {
        return m_text ? QString(QStringPrivate(nullptr, const_cast<char16_t*>(m_text), m_size)) : QString();
    }
    QStringView view() const { return QStringView(m_text, m_size); }
    constexpr bool isEmpty() const { return m_size == 0; }
    constexpr explicit operator bool() const { return !isEmpty(); }

    /// Form names are case-blind.
    friend bool operator==(const FormRef& a, const FormRef& b)
    {
        return a.view().compare(b.view(), Qt::CaseInsensitive) == 0;
    }

private:
    constexpr FormRef(const char16_t* text, qsizetype size) : m_text(text), m_size(size) {}

    const char16_t* m_text = nullptr;
    qsizetype m_size = 0;
};

} // namespace quendral
