#pragma once

#include <QByteArray>
#include <QStringList>

#include <utility>
#include <vector>

// Letters as the word processor has them: made with merge fields, and read back as text.

namespace quendral {

/// A Word document whose text holds the merge fields named, one paragraph each ("NAME: «NAME»").
QByteArray letterWithFields(const QStringList& fields);

/// Puts that letter as a ".doc" under each of the names into a folder of the letters.
void placeLetters(const QString& folder, const QStringList& names, const QStringList& fields);

/// A data source of a letter form with its merge fields, each a name and the expression that fills it; one
/// transaction.
void defineDataSource(const QString& form, const QString& source, const QString& code,
                      const std::vector<std::pair<QString, QString>>& fields);

/// The text of a document, as the word processor reads it.
QString textOfDocument(const QString& path);

} // namespace quendral
