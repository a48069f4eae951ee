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

namespace informex_parts {

/// The width of one line of a returned block; a record's fields may run on into the next line.
inline constexpr int blockWidth = 132;

QString padded(const QString& text, int width);

/// The path that a setting names, matched with what exists in any letter case.
QString settingPath(const QString& setting);

QString exchangeFolder();

QString inExchange(const QString& name);

QString inDossierFolder(const QString& path);

/// The definitions of the messages in their order.
std::vector<Informex> definitions();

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

/// A number of the calculation as the tables keep it: plain decimal text.
QString auxNumber(const QString& digits, int divisor = 1, QChar sign = u' ');

/// Rewrites the dossier's calculation (global codes, non-standard and standard operations) from the multi-line blocks
/// of a returned record, inside the transaction that stores the dossier.
void rewriteCalculation(const QString& code, const QStringList& lines, bool replaces);

/// Copies a folder into another, replacing same-named files, then empties and removes it.
void copyInto(const QString& from, const QString& to);

} // namespace informex_parts
} // namespace quendral
