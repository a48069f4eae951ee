#pragma once

// The pieces that making, sending and reading the platform's messages share: the exchange folder, the message
// grammar's parts and lines, and the values as they are read and written.

#include "platform/base/decimal.h"
#include "platform/base/value.h"
#include "schema/informex.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace quendral {

struct Field;
class Scope;
class Error;
enum class MessageKind;

namespace informex_parts {

/// What the reading of a record tells the user once it is done with the record.
struct Notice {
    QString text;
    MessageKind kind;
};
/// A failure while a record was stored, logged now and told with the others.
Notice failureNotice(const Error& error);
void tell(const std::vector<Notice>& notices);

/// The width of one line of a returned block; a record's fields may run on into the next line.
inline constexpr int blockWidth = 132;

QString padded(const QString& text, int width);

/// The path that a setting names, matched with what exists in any letter case.
QString settingPath(const QString& setting);

QString exchangeFolder();

QString inExchange(const QString& name);

QString inDossierFolder(const QString& path);

/// The package letter of the repair projects' definitions; the dossiers' have none.
inline const QString projectPackage = "P";

/// The definitions of one package's messages in their order.
std::vector<Informex> definitions(const QString& package = {});

/// The parts of the exported definitions of a package, with values from the scope. A definition that fails is shown and
/// passed over.
QString fieldParts(const QString& package, const Scope& scope);

/// Whether the mandatory definitions of a package have a value in the scope; asks whether to go on when those to warn
/// about have none. `heading` names the record in the message.
bool checkFields(const QString& package, const Scope& scope, const QString& heading);

/// What a value is sent as: text folded to plain upper case with "^" for "@", numbers plain, dates DDMMYY, logicals
/// Y or N. Empty for an empty value.
QString sendable(const Value& value);

bool isEmptyValue(const Value& value);

/// A value as a part may hold it: "@" would end the part.
QString noAt(const QString& value);

QString part(const QString& code, const QString& value);

/// The text in lines of 80 characters, each full one followed by CR LF.
QByteArray inLines(const QString& text);

/// The lines of a text that end in CR LF; a rest without one is passed over unless `lastToo`.
QStringList linesOf(const QString& text, bool lastToo = false);

int blockOf(const QString& line);

/// The line as the decoder reads it: filled to 132, then the next line without its block number when that has the
/// next block, so that a value may run on.
QString joinedLine(const QStringList& lines, qsizetype index);

/// Positions count from 1 and include the last.
QString slice(const QString& line, int from, int to);

Decimal signedNumber(QString raw);

/// A returned raw value in the type of the field it goes into.
Value typedAs(const Field& field, const QString& raw);

QString asText(const Value& value);

/// The field that an import target names: one field name, with or without a point in front.
QString targetOf(const Informex& definition);

void logData(const QString& dossier, const QString& type, const QString& data, qint64 assignment = 0);

/// How a returned record meets its dossier, which decides what of the auxiliary rows it replaces.
struct ReturnedCase {
    bool existed = false;
    bool confirmation = false;
    bool estimate = false;
    bool vin = false;
    /// The dossier's general validity of wreck offers, which each offer takes.
    bool offersValid = false;
};

/// Rewrites the dossier's auxiliary rows from the multi-line blocks of a returned record, inside the transaction that
/// stores the dossier: earlier damage cases (19), wreck offers (41) and the calculation (58, 56, 57). Returns the
/// events that they raise: "XVS" for earlier damage, "XOF" when a first offer line adds an offer.
std::vector<QString> rewriteCalculation(const QString& code, const QStringList& lines, const ReturnedCase& returned);

/// Runs an outside program on a worker, without a shell, and waits for it with the wait text, within the time limit of
/// the settings. `held`, when given, is held for as long as it runs, so that every workstation sees that it is busy.
/// False when the operator stopped waiting while it still runs; raises what went wrong.
bool waitForProgram(const QString& program, const QStringList& arguments, const QString& folder,
                    const QString& held = {});

/// Copies a folder into another, replacing same-named files, then empties and removes it.
void copyInto(const QString& from, const QString& to);

} // namespace informex_parts
} // namespace quendral
