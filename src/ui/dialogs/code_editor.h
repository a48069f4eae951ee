#pragma once

#include "ui/dialogs/small_dialogs.h"

namespace quendral {

/// Edits a script file; an empty text deletes it. Argument: its path, in a folder that exists.
class tmqcodeeditor final : public SmallDialog {
public:
    tmqcodeeditor();

private:
    Layout layout() override;
    bool initvar() override;
    void store() const;

    QString filename;
    QString m_code;
};

} // namespace quendral
