/*
 * Searches the archive log by criteria and the archive by text, and brings both to rows for the
 * search form's grids. Both searches label a document through journalOrType() and relationName().
 * The keyword search goes through the log alone, while the text search starts from the archive's
 * files and looks each one up in the log.
 */
#include "archive/search/archive_search.h"

#include "archive/client/archive_client.h"
#include "platform/db/data.h"
#include "schema/archief_log.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"

#include <algorithm>

namespace quendral {
namespace {

bool meets(const Archief_log& row, const ArchiveCriteria& criteria)
{
    const auto given = [](const QString& text) { return !text.trimmed().isEmpty(); };
    if (given(criteria.documentType) && row.al_document_type != criteria.documentType.trimmed())
        return false;
    // Kind and code are compared together, since the kind decides in which of two tables
    // relationName() looks the code up.
    if (given(criteria.relatieNr) &&
        (row.al_relatie_soort != criteria.relatieSoort || row.al_relatie_nr != criteria.relatieNr.trimmed()))
        return false;
    // The number is compared as a whole number: 12 finds 00012, but 012 finds nothing.
    if (given(criteria.documentNr) &&
        QString::number(row.al_document_nr.trimmed().toLongLong()) != criteria.documentNr.trimmed())
        return false;
    if (given(criteria.dagboek) && row.al_dagboek != criteria.dagboek.trimmed())
        return false;
    // An amount of 0 counts as not given, so it does not select the documents of 0.
    if (criteria.bedrag != Decimal(0) && row.al_bedrag != criteria.bedrag)
        return false;
    return onDate(row.al_document_datum, criteria.dateOperator, criteria.from, criteria.to);
}

QString journalOrType(const Archief_log& row)
{
    return row.al_dagboek.isEmpty() ? row.al_document_type : row.al_dagboek;
}

} // namespace

// A kind other than "K" is looked up as a supplier. A code that is not found gives the name of an
// empty record.
QString relationName(const Archief_log& row)
{
    if (row.al_relatie_soort == "K")
        return find(Klpx::code, row.al_relatie_nr).value_or(Klpx()).kl_nam;
    return find(Lvpx::code, row.al_relatie_nr).value_or(Lvpx()).lv_nam;
}

bool onDate(const Date& date, const QString& dateOperator, const Date& from, const Date& to)
{
    // Tested before the operator, so without a start date even "tussen" passes. With one, "tussen"
    // passes nothing until the end date is given too.
    if (from.isEmpty())
        return true;
    if (dateOperator == "<=")
        return date <= from;
    if (dateOperator == "=")
        return date == from;
    if (dateOperator == "tussen")
        return !to.isEmpty() && from <= date && date <= to;
    return date >= from;
}

std::vector<LoggedDocument> loggedDocuments(const ArchiveCriteria& criteria)
{
    std::vector<LoggedDocument> found;
    for (const Archief_log& row : Cursor(Archief_log::datum)) {
        if (meets(row, criteria))
            found.push_back({row.al_document_datum, journalOrType(row), row.al_document_nr, relationName(row).left(30),
                             row.al_bedrag, row.al_id});
    }
    return found;
}

std::optional<std::vector<FoundFile>> filesWithText(const tmqdigitaal_archief& archive, const QString& term)
{
    const auto files = archive.getfilenames(term);
    if (!files)
        return std::nullopt;
    std::vector<FoundFile> found;
    for (const ArchivedFile& file : *files) {
        // A file that the log does not know keeps these values: its creation date and a blank
        // type, number and name.
        FoundFile row{archiveIdOf(file.fileName), file.created.date(), {}, {}, {}, file.fileName, file.id};
        if (const auto logged = find(Archief_log::code, row.id)) {
            row.soort = journalOrType(*logged);
            row.datum = logged->al_document_datum;
            row.nummer = logged->al_document_nr;
            row.naam = relationName(*logged);
        }
        found.push_back(row);
    }
    // The sort has to wait until here, as the log may have replaced the creation date by the
    // document's.
    std::ranges::stable_sort(found, [](const FoundFile& a, const FoundFile& b) { return b.datum < a.datum; });
    return found;
}

} // namespace quendral
