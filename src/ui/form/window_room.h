#pragma once

namespace quendral {

class tmqform;

/// Makes the window of a form so much wider, as far as the desk or the screen that it lies on goes, and moves it left
/// where its right edge would leave that. Nothing for one that is maximised or minimised, a touch form, or one that
/// follows its contents.
void widen(tmqform& form, int pixels);

} // namespace quendral
