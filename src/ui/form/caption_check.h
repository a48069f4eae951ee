#pragma once

namespace quendral {

/// Has a form fail to open when it writes out a caption that its field declares already, naming the form and the
/// field, so that a form states only the captions in which it differs. The tests turn it on; the program leaves it
/// off, and opens its forms without the comparison.
void refuseDeclaredCaptions(bool refuse);

} // namespace quendral
