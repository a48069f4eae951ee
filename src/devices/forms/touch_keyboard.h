#pragma once

#include "ui/form/tmqform.h"

namespace quendral {

/// What sets the keyboards of the screens apart.
struct KeyboardTraits {
    /// The keys when the caller names none. A blank leaves a gap.
    QString defaultKeys;
};

/// The keyboard of the weighing screen's touch dialogs.
inline const KeyboardTraits screenKeyboard{"ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 "};
/// That of the driver kiosks, which also offers a point, and the dash of a number plate.
inline const KeyboardTraits kioskKeyboard{"ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 .-"};

/// A keyboard for a touch screen. Its arguments are the keys (empty for the default ones), their width and height,
/// and a prompt; its result is what was typed.
class tmqkeyboardform final : public tmqform {
public:
    explicit tmqkeyboardform(const KeyboardTraits& traits = screenKeyboard);

private:
    Layout layout() override;
    void press(const QString& tag);

    const KeyboardTraits& m_traits;
    QString m_typed;
};

} // namespace quendral
