#pragma once

namespace quendral {

/// The edition of the site where lime is collected from silos, "Rulvana".
void registerRulvana();

} // namespace quendral
