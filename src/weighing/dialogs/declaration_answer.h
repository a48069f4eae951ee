#pragma once

namespace quendral {

/// Asks for an answer file of the packaging-waste declaration and tells what it says: the number, or why there is
/// none. Cancelling the choice shows nothing.
void textfostplus();

} // namespace quendral
