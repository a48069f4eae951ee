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

enum class Client { Data, Pictures };

/// Plays one of the command-line clients: checks the login and folder arguments and what the input folder holds, and
/// writes result.txt into the output folder: the data client its answer, the photo client its receipt.
int playClient(const QString& folder, Client client, const QStringList& arguments);

} // namespace quendral
