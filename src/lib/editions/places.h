#pragma once

#include "lib/editions/edition.h"

#include <QString>

#include <functional>
#include <vector>

namespace quendral {

struct Weeg;

/// A button that an edition adds to a core form: it opens the edition's form.
struct EditionButton {
    QString caption;
    FormRef form;
    QString name; ///< the control's stable name
};

namespace places {

/// Shows the edition's toolbars in the main window, once the program has started.
inline const ExtensionPoint<std::function<void()>> toolbars{"toolbars"};
/// Starts what the edition runs in the background, such as its import timers, once the program has started.
inline const ExtensionPoint<std::function<void()>> started{"started"};
/// Writes the edition's own row of a weighing that `appl.insert_weeg` takes over from the buffer, in the same
/// transaction: the row has the weighing's code and the edition's values blank.
inline const ExtensionPoint<std::function<void(const Weeg&)>> takenOverWeighing{"takenOverWeighing"};

} // namespace places

/// Declares the places above.
void declareGeneralPlaces();

} // namespace quendral
