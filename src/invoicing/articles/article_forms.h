#pragma once

namespace quendral {

/// The data forms of articles, article groups and dimension sets.
void registerArticleForms();

} // namespace quendral
