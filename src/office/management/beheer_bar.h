#pragma once

namespace quendral {

/// The toolbar "Beheer", at the top of the main window: buttons to the master data and the documents of the
/// invoicing, and one that closes the program. It is made once.
void showBeheerBar();

/// Makes it the command `tmqbeheer`, which start-up runs when `appl.beheerbar_show` is on.
void registerBeheerBar();

} // namespace quendral
