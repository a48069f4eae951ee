#pragma once

#include <memory>

namespace quendral {

class Script;

/// A machine for the scripts of an outputs schema, in which `station` is indicator `n` (docs/expressions.md).
std::unique_ptr<Script> makeStationScript(int n);

} // namespace quendral
