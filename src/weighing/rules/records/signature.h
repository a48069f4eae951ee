#pragma once

#include <QString>

namespace quendral {

/// The file of the signature ("handtekening") of a weighing; empty when signatures are not kept.
QString signatureFile(const QString& weighingNumber);

} // namespace quendral
