#pragma once

#include <QString>

namespace quendral {

/// "Customer log add": writes an entry in a customer's log at once, by the user, now; `type` is one of
/// `lists::tLogTypes`.
void KlantLog_Add(const QString& customer, const QString& text, const QString& type = "I");

} // namespace quendral
