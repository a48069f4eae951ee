#pragma once

namespace quendral {

/// The site whose program or menu is called "Sardok": its toolbar, its intake weighing screen and the purchase
/// orders of its ordering system.
void registerSardok();

namespace sardok {
void registerIntakeScreen();
/// The data forms of the combinations that the intake screen checks, with their searches.
void registerCombinationForms();
} // namespace sardok

} // namespace quendral
