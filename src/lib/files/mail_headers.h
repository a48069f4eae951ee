#pragma once

#include <QByteArray>
#include <QString>

namespace quendral {

/// A header of a saved e-mail (.eml), as a person reads it: folded lines joined and encoded words decoded. Empty when
/// the mail has no such header.
QString mailHeader(const QByteArray& mail, const QString& name);

} // namespace quendral
