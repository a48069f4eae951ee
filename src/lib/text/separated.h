#pragma once

#include <QStringList>

namespace quendral {

// Fields are counted from 1. Nothing is escaped: a separator divides fields inside quotes too.
// A null or blank separator means ";".

/// A field of a line, without trailing spaces and enclosing quotes; empty when there is none.
QString FieldNr(const QString& line, int number, QChar separator = ';');

/// The line with one field replaced; its last field when it has fewer.
QString SetFieldNr(const QString& line, int number, const QString& value, QChar separator = ';');

/// What `FieldPos` gives for a name that is not in the list.
inline constexpr int fieldNotFound = 100;

/// The position of a name in a comma list, whatever its case. An empty name finds the first empty entry,
/// or else counts the entries.
int FieldPos(const QString& name, const QString& list);

/// The lines of a separated text file, all widened to the longest; empty for a missing or empty file.
/// `dropEmptyTail` leaves out the last lines that hold separators only.
QList<QStringList> csvToArray(const QString& path, QChar separator = ';', bool dropEmptyTail = false);

/// The letters of a spreadsheet column: 1 is A, 27 is AA.
QString ExcelColumnLetter(int column);

/// "Get XML value": the text of the first element of that name in a line; empty when there is none.
QString get_xml_waarde(const QString& line, const QString& element);

/// "Check XML value": the text with every "&" replaced by a space.
QString Check_Xml_Waarde(const QString& text);

} // namespace quendral
