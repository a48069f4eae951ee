#pragma once

#include <QString>

#include <optional>

namespace quendral {

struct Badges;

/// Puts the plates that a tag reader saw lately on the card, with the limits of the vehicle; `clear` uses the read up.
/// False when it saw no vehicle.
bool readTagPlates(Badges& card, int tagReader, bool clear = false);

/// "Check badge": whether the badge may weigh at a reader. Gives the text of the refusal, which may be empty, or
/// nothing when it may pass; the card keeps that text. The plates that the reader's tag reader saw go onto the card.
std::optional<QString> badge_controleer(int reader, const QString& number, bool clearTagInfo = false);

/// The language of a badge whose card a reader has read since the start, for what a reader says while the dossier
/// cannot be read; the program's language for another.
QString knownBadgeLanguage(const QString& number);
/// Remembers the language of a card that a reader read; an empty one is forgotten.
void rememberBadgeLanguage(const QString& number, const QString& language);

/// Keeps a badge that a reader turned away in the hub's messages and the badge log. A log that fails keeps no driver
/// waiting: it is only reported.
void logRefusedBadge(int reader, const QString& number, const QString& reason);

} // namespace quendral
