#pragma once

namespace quendral {

/// The search of articles, and the forms of the article groups.
void registerArticles();

} // namespace quendral
