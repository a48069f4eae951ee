#pragma once

#include <QString>
#include <QStringList>

namespace quendral {

/// How the stand-in platform answers, read from `claims-sim.scenario` in its folder.
enum class Scenario { Normal, Slow, Hung, Corrupt, None };

Scenario scenarioIn(const QString& folder);

/// One part of a message: a code and its value.
struct MessagePart {
    QString code;
    QString value;
};

/// The parts of a message in the platform's grammar (code "@" value "@", after an optional "@" that opens a header).
/// Raises Error at the first place that breaks it.
std::vector<MessagePart> parseMessage(const QString& message);

/// Plays the transfer program in `folder`: reads Data.snd, checks it, raises the lot number in winform.ini and
/// writes the returned-data file `answerFile` as the scenario asks. Returns the exit code.
int playTransfer(const QString& folder, const QString& answerFile);

/// Plays the photo program: checks compphot.ini and sendimag and the photos that they name.
int playPhotos(const QString& folder);

} // namespace quendral
