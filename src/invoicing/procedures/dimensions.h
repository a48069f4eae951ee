#pragma once

#include <QString>

namespace quendral {

/// "Choose dimension": the name of one of the three dimensions of a dimension set (`mapx`) in a language, for the
/// stem "MAPX.MA_MAAT1", "MAPX.MA_MAAT2" or "MAPX.MA_MAAT3". An empty language is Dutch; an unknown set gives an
/// empty name.
QString KiesMaat(const QString& set, const QString& taal, const QString& stem);

} // namespace quendral
