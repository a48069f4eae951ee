/*
 * Builds a caption line in parts: value(), option() and period() append at most one part and
 * return the object for chaining, and the conversion to QString joins them.
 */
#include "weighing/lists/selection_text.h"

#include "lib/translation/translation.h"
#include "platform/base/text.h"

namespace quendral {

SelectionText& SelectionText::value(const QString& caption, const QString& value)
{
    if (!isBlank(value))
        m_parts << translated(caption) + ": " + value.trimmed();
    return *this;
}

SelectionText& SelectionText::option(const QString& caption, bool isOn)
{
    if (isOn)
        m_parts << translated(caption);
    return *this;
}

SelectionText& SelectionText::period(Date from, Date to)
{
    // With two empty dates periodText() returns an empty text, which value() then skips.
    return value("Periode", periodText(from, to));
}

SelectionText::operator QString() const
{
    return m_parts.isEmpty() ? translated("Volledige lijst") : m_parts.join("  ·  ");
}

QString periodText(Date from, Date to)
{
    const auto text = [](Date day) { return day.isEmpty() ? QString("…") : day.toString(); };
    // With only a start date this gives "01/03/2026 - …".
    return from.isEmpty() && to.isEmpty() ? QString() : text(from) + " - " + text(to);
}

} // namespace quendral
