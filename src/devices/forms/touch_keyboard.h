#pragma once

#include "ui/form/tmqform.h"

namespace quendral {

/// A keyboard for a touch screen. Its arguments are the keys (empty for letters and digits), their width and height,
/// and a prompt; its result is what was typed.
class tmqkeyboardform final : public tmqform {
public:
    tmqkeyboardform();

private:
    Layout layout() override;
    void press(const QString& tag);

    QString m_typed;
};

} // namespace quendral
