#pragma once

#include "platform/base/date.h"
#include "platform/base/decimal.h"

#include <QString>

#include <optional>
#include <vector>

namespace quendral {

class tmqdigitaal_archief;
struct Archief_log;

/// What the keyword search asks of the archive log; empty criteria ask nothing.
struct ArchiveCriteria {
    QString documentType;
    /// "K" or "L", with the relation's code.
    QString relatieSoort;
    QString relatieNr;
    QString documentNr;
    QString dagboek;
    Decimal bedrag;
    /// "<=", "=", ">=" or "tussen", for the date when one is given.
    QString dateOperator = ">=";
    Date from;
    Date to;
};

/// A row of the keyword search: a document of the archive log.
struct LoggedDocument {
    Date datum;
    /// Its journal, else its type.
    QString type;
    QString nummer;
    QString relatie;
    Decimal bedrag;
    QString id;
};

/// A file of the free search, with what the log knows of it.
struct FoundFile {
    QString id;
    Date datum;
    QString soort;
    QString nummer;
    QString naam;
    QString fileName;
    QString idSql;
};

/// The name of the customer or the supplier that the log row names.
QString relationName(const Archief_log& row);

/// Whether a date passes "<=", "=", ">=" or "tussen" (both ends included) the dates; an empty `from` passes all.
bool onDate(const Date& date, const QString& dateOperator, const Date& from, const Date& to);

/// The log's documents on those dates whose PDF the archive holds no index value for, in the log's order; nothing when
/// the archive cannot say, which it has said.
std::optional<std::vector<Archief_log>>
missingFromArchive(const tmqdigitaal_archief& archive, const QString& dateOperator, const Date& from, const Date& to);

/// The log's documents that meet every criterion, newest first.
std::vector<LoggedDocument> loggedDocuments(const ArchiveCriteria& criteria);

/// The archived files whose text holds the term, completed from the log, newest first; nullopt when the archive
/// could not be searched.
std::optional<std::vector<FoundFile>> filesWithText(const tmqdigitaal_archief& archive, const QString& term);

} // namespace quendral
