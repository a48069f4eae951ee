#pragma once

#include <QString>

#include <optional>

namespace quendral {

/// "Check badge": whether the badge may weigh at a reader. Gives the text of the refusal, which may be empty, or
/// nothing when it may pass; the card keeps that text. The plates that the reader's tag reader saw go onto the card.
std::optional<QString> badge_controleer(int reader, const QString& number, bool clearTagInfo = false);

} // namespace quendral
