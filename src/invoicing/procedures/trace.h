#pragma once

#include <QString>

namespace quendral {

/// A trace point of the document procedures: with the debug mode on (Ctrl+D), a true condition shows its text.
void SetAssert(bool condition, const QString& message);

} // namespace quendral
