/*
 * Times the check list of documents missing from the archive against one query per document. It
 * logs 10,000 documents, files all but 100 of them in an SQLite archive reached through ODBC, and
 * then has both sides work on that same data. Each side checks its count in every round, so a
 * wrong answer ends the run.
 */
#include "archive/client/archive_client.h"
#include "archive/search/archive_search.h"
#include "archivist/archive_tables.h"
#include "figures.h"
#include "lib/archive/archive_log.h"
#include "platform/db/data.h"
#include "platform/db/transaction.h"
#include "schema/archief_log.h"
#include "support/lib/test_dossier.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace quendral {

FIGURE(checklist_vs_queries)
{
    constexpr int logged = 10'000;
    TestDossier dossier;
    QTemporaryDir folder;
    const QString connection = "DRIVER=SQLite3;Database=" + folder.filePath("archive.db");
    createArchiveTables(connection);
    // All but every hundredth of the logged documents are filed, each with its indexkey and two other index values.
    std::vector<OdbcStatement> filing;
    transaction([&] {
        for (int n = 0; n < logged; ++n) {
            // The id that the log returns becomes the file name, which ties an archived file to
            // its log row.
            const QString id =
                Update_Archief_Log("VKF", QString::number(n + 1), "000001", Date(2026, 3, 1) - n % 300, "", Decimal(n));
            // Leaves out n = 99, 199 and so on: logged, but never filed, 100 in all.
            if (n % 100 == 99)
                continue;
            // Three index rows per file need three ids that no other file uses: n = 5 takes 15, 16
            // and 17.
            const OdbcValues values{
                {"id", n * 3}, {"id2", n * 3 + 1}, {"id3", n * 3 + 2}, {"file", n}, {"name", id + ".pdf"}};
            filing.push_back({R"(insert into "file" (id, name, extension) values (:file, :name, 'pdf'))", values});
            filing.push_back(
                {"insert into fileindex (id, fileid, name, data) values (:id, :file, 'indexkey', :name)", values});
            filing.push_back({"insert into fileindex (id, fileid, name, data) values (:id2, :file, 'Datum', "
                              "'01/03/2026')",
                              values});
            filing.push_back({"insert into fileindex (id, fileid, name, data) values (:id3, :file, "
                              "'Maatschappij', 'DEMO')",
                              values});
        }
    });
    runOdbcTogether(connection, filing);

    const tmqdigitaal_archief archive(connection);
    std::vector<QString> names;
    // The names come from the log, so they include the 100 that the archive lacks.
    for (const Archief_log& row : Cursor<Archief_log>())
        names.push_back(row.al_id.trimmed() + ".pdf");
    QSqlDatabase database = QSqlDatabase::addDatabase("QODBC", "reference");
    database.setDatabaseName(connection);
    if (!database.open())
        qFatal("The archive cannot be opened");
    const double ratio = bench::ratio(
        [&] {
            // The latest logged date is 1 March 2026, so this limit leaves nothing out.
            const auto missing = missingFromArchive(archive, "<=", Date(2026, 12, 31), {});
            if (!missing || missing->size() != logged / 100)
                qFatal("The check list misses other documents than those left out");
        },
        [&] {
            // One question per logged document, on one connection.
            QSqlQuery query(database);
            query.prepare("select data from fileindex where data = ?");
            int found = 0;
            for (const QString& name : names) {
                query.bindValue(0, name);
                query.exec();
                // Adds one when there is a first row, so a name counts once however many rows
                // match.
                found += query.next();
            }
            // 10,000 less 100 makes 9,900.
            if (found != logged - logged / 100)
                qFatal("The queries found %d documents", found);
        },
        5);
    database.close();
    bench::report("checklist_vs_queries", ratio);
}

} // namespace quendral
