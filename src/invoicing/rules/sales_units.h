#pragma once

#include <QStringList>

namespace quendral {

/// The names of the sales units in a language (the Dutch name where it has none), sorted: what an order or a
/// delivery-note line offers as its unit.
QStringList salesUnitNames(const QString& taal);

} // namespace quendral
