#pragma once

#include <QString>
#include <optional>

namespace quendral {

// The dossier's translation tables: `vertaalu` is the site's own, `vertaal` the general one, and `vertaalx` collects
// default texts. Languages are single letters here and codes are in upper case.
//
// Lookups read a cache, which shows this workstation's edits at once and those of others within seconds. What they
// add for the translators is written a moment later in one transaction, so that no lookup waits for the disk.

/// Whether the tables are consulted at all.
bool translationTablesInUse();

/// The site's text, which counts even when it is empty.
std::optional<QString> siteText(QChar taal, const QString& code);

/// The general text; empty when there is none.
QString generalText(QChar taal, const QString& code);

/// Sees to it that `vertaal` has a row for the code, so that translators find it.
void listCode(QChar taal, const QString& code);

/// The same, and gives that row a default text.
void listDefault(QChar taal, const QString& code, const QString& defaultText);

/// Keeps the default text of an untranslated code in `vertaalx`.
void collectDefault(QChar taal, const QString& code, const QString& defaultText);

/// Writes the rows that still wait. Call it before showing the tables.
void saveListedCodes();

} // namespace quendral
