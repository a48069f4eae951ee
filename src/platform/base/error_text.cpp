#include "platform/base/error_text.h"

#include <QStringList>

#include <algorithm>

namespace quendral {
namespace {

/// The number of a line that reads "Positie" and a number, or nothing. Read without a regular expression: errors are
/// told as the lanes open, and a thread's first regular expression waits for a library being loaded meanwhile.
QStringView positionIn(QStringView line)
{
    constexpr QLatin1StringView word("Positie ");
    if (!line.startsWith(word) || line.size() == word.size())
        return {};
    const QStringView number = line.sliced(word.size());
    return std::ranges::all_of(number, [](QChar c) { return c >= u'0' && c <= u'9'; }) ? number : QStringView();
}

} // namespace

QString translateMessage(const QString& message, const std::function<QString(const QString& dutch)>& translate)
{
    QStringList lines = message.split(u'\n');
    const QString sentence = lines.first().section(": ", -1);
    const QString place = lines.first().chopped(sentence.size());
    // A single word behind a colon is a name or a code, whatever it means in Dutch.
    if (place.isEmpty() || sentence.contains(u' ')) {
        QString text = translate(sentence);
        if (text.contains(QLatin1String("%1")) && lines.size() > 1)
            text = text.arg(lines.takeAt(1));
        lines.first() = place + text;
    }
    if (const QStringView number = positionIn(lines.last()); !number.isEmpty())
        lines.last() = translate("Positie %1").arg(number);
    return lines.join(u'\n');
}

} // namespace quendral
