#pragma once

namespace quendral {

/// The site whose program is called "Sardok": its toolbar, and the forms that its menu opens.
void registerSardok();

} // namespace quendral
