#pragma once

class QColor;

namespace quendral {

/// What a colour says. The text beside it must say it too.
enum class Tone { Normal, Muted, Accent, Good, Warning, Bad };

/// The text colour of a tone.
QColor colourOf(Tone tone);

} // namespace quendral
