#pragma once

#include <QString>

#include <memory>

namespace quendral {

class IsolatedScript;

/// A worker for the scripts of an outputs schema, in which `station` is indicator `n` (docs/expressions.md). What one
/// script leaves in a global, the next finds there.
std::unique_ptr<IsolatedScript> makeStationScript(int n);

/// What the station says of the last site script that was ended for its limits; empty when there is nothing to say.
QString& siteScriptNotice(int indicator);

} // namespace quendral
