#pragma once

#include <QByteArray>
#include <QString>

namespace quendral {

/// Brings what the user saves in `copy`, a copy of `mainDocument` opened in the desktop's word processor, back into
/// the main document, in the main document's format, each time the copy has been written whole. `mainAsCopied` is
/// the main document as the copy was made of it: when another has changed the main document since, it is left as it
/// is and the user is told where the changes are. A failed conversion is told in the converter's words.
void takeBackEdits(const QString& copy, const QString& mainDocument, const QByteArray& mainAsCopied);

/// Brings back at once what was saved and not yet taken back, and stops watching: when the program closes. What the
/// user saves after that is taken back by emptyEditedCopies().
void finishTakingBackEdits();

/// Empties a folder of the copies of an earlier run, in folders of their own, after bringing back what was saved in
/// them since that run last took them back. A copy that cannot be taken back is said, and stays until the next time.
void emptyEditedCopies(const QString& folder);

} // namespace quendral
