#pragma once

#include <QList>
#include <QString>

namespace quendral {

/// In the data of a GS1-128 barcode, the function character that comes before an application identifier.
inline constexpr QChar code128Fnc1{202};

/// The symbols (0 to 106) of a Code 128 barcode: start, data, check and stop. Characters that it lacks are left out.
QList<int> code128Symbols(const QString& data);

} // namespace quendral
