#pragma once

namespace quendral {

/// The status of a form, and the status in which a control can be edited.
/// A form may cast further numbers of its own for its own modes.
enum class FormStatus {
    Plain = 0,    ///< a dialog; for a control: editable in every status
    Browse = 1,   ///< a record is shown
    Edit = 2,     ///< a record is being changed, or a filter entered
    KeyEntry = 3, ///< the key of a new record is asked; only controls of status 0 or 3 show
    Closing = 9,  ///< for a control: read-only for good
};

} // namespace quendral
