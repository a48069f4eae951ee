/*
 * Shows a modal message that accepts itself when its seconds run out. Both public functions go
 * through `showTimed`, which passes text, time and cancellability as the form's three parameters.
 * The layout reads them, and a timer then counts down the same field that the label shows.
 */
#include "app/presence/timed_message.h"

namespace quendral {
namespace {

bool showTimed(std::chrono::seconds time, const QString& text, bool cancellable)
{
    TimedMessage message;
    return runModal(message, {text, static_cast<int>(time.count()), cancellable});
}

} // namespace

Layout TimedMessage::layout()
{
    windowing.LoadProperties = false;
    windowing.preferredSize = {440, 0};
    m_secondsLeft = parameter(2).integer();
    return Column{label([this] { return parameter(1).text(); }).wrap().named("lblText"),
                  label([this] { return translated("Gaat vanzelf verder binnen %1 s").arg(m_secondsLeft); })
                      .tone(Tone::Muted)
                      .named("lblTime"),
                  Buttons{okButton().byDefault(), cancelButton().onlyIf(parameter(3).logical())}};
}

bool TimedMessage::initvar()
{
    every(std::chrono::seconds(1), [this] {
        // With 30 seconds, the thirtieth tick reaches 0 and accepts, just as OK would.
        if (--m_secondsLeft <= 0)
            accept();
    });
    return true;
}

void tellFor(std::chrono::seconds time, const QString& text)
{
    showTimed(time, text, false);
}

bool goesOnAfter(std::chrono::seconds time, const QString& text)
{
    // Time running out counts as consent: without anyone there, the answer is true.
    return showTimed(time, text, true);
}

} // namespace quendral
