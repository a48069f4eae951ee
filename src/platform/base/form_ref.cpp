#include "platform/base/form_ref.h"

#include <QSet>

#include <mutex>

namespace quendral {

FormRef FormRef::fromData(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return {};
    // Never freed: references to these names may be held by objects that end after any static one.
    static std::mutex lock;
    static QSet<QString>& kept = *new QSet<QString>;
    const std::lock_guard hold(lock);
    auto found = kept.constFind(trimmed);
    // A copy of its own, since the name that came in may share the text of a buffer that its owner reuses.
    const QString& text = found != kept.cend() ? *found : *kept.insert(QString(trimmed.constData(), trimmed.size()));
    return FormRef(QStringView(text).utf16(), text.size());
}

} // namespace quendral
