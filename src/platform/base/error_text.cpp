#include "platform/base/error_text.h"

#include <QRegularExpression>
#include <QStringList>

namespace quendral {

QString translateMessage(const QString& message, const std::function<QString(const QString& dutch)>& translate)
{
    static const QRegularExpression position(R"(^Positie (\d+)$)");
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
    if (const auto match = position.match(lines.last()); match.hasMatch())
        lines.last() = translate("Positie %1").arg(match.captured(1));
    return lines.join(u'\n');
}

} // namespace quendral
