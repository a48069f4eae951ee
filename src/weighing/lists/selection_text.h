#pragma once

#include "platform/base/date.h"

#include <QStringList>

namespace quendral {

/// The line below a list's title, which says what was selected. Captions are Dutch, and are translated here.
class SelectionText {
public:
    /// "Klant: 000012", unless the value is empty.
    SelectionText& value(const QString& caption, const QString& value);
    /// The caption of an option that is on.
    SelectionText& option(const QString& caption, bool isOn);
    /// An empty date is an open end.
    SelectionText& period(Date from, Date to);

    /// Says so when nothing narrows the list.
    operator QString() const;

private:
    QStringList m_parts;
};

/// "01/03/2026 - 31/03/2026", with dots for an open end; empty when both are open.
QString periodText(Date from, Date to);

} // namespace quendral
