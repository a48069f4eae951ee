#pragma once

#include "ui/dialogs/small_dialogs.h"

namespace quendral {

/// A message that answers itself with OK, since nobody may be there. Arguments: the translated text, the seconds that
/// it waits, and whether it can be cancelled.
class TimedMessage final : public SmallDialog {
public:
    TimedMessage() : SmallDialog("timed_message", "TMQ") {}

private:
    Layout layout() override;
    bool initvar() override;

    int m_secondsLeft = 0;
};

/// Shows a text until OK is pressed or the time is up.
void tellFor(std::chrono::seconds time, const QString& text);
/// The same with a Cancel button; false when that is pressed.
bool goesOnAfter(std::chrono::seconds time, const QString& text);

} // namespace quendral
