#pragma once

namespace quendral {

// The files that the invoicing package takes in from the dossier's folder `Import` when it starts.

/// `artikels.dbf`: updates the articles it holds and adds the others, deriving their prices; then it is deleted.
void impartikels();

/// `vznotas_*.txt`: each shipping-note file becomes a delivery note, in one transaction, and moves to `historiek`.
/// A file is taken in once, also when the program stopped between the note and the move. While one of them is still
/// being written, none is taken.
void levbons();

} // namespace quendral
