/*
 * Moves PDFs from the input folder into the archive database: each is read whole, stored as one
 * row with its extracted text, given its index rows, and only then deleted. Ids are derived from
 * the rows already stored, so both tables must exist before the first call.
 */
#include "archivist/filing.h"

#include "platform/io/odbc/odbc.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace quendral {
namespace {

// The "-" sends the text to standard output. A crash, a non-zero exit code or a run over 60
// seconds gives an empty text, and the document is filed without it.
QString textOf(const QString& pdf)
{
    QProcess extraction;
    extraction.start("pdftotext", {"-q", "-enc", "UTF-8", pdf, "-"});
    if (!extraction.waitForFinished(60'000) || extraction.exitStatus() != QProcess::NormalExit ||
        extraction.exitCode() != 0)
        return {};
    return QString::fromUtf8(extraction.readAllStandardOutput());
}

// One above the highest id: 8 after 7, and 1 for an empty table. Nothing reserves the number, so
// the row must be inserted before the next call for that table.
qint64 nextId(const QString& connectionString, const QString& table)
{
    const auto rows = runOdbc(connectionString, "select max(id) as last from " + table);
    return rows.empty() || rows[0]["last"].isEmpty() ? 1 : rows[0]["last"].toString().toLongLong() + 1;
}

void file(const Archivist& archivist, const QFileInfo& pdf, const QByteArray& data)
{
    const QString& db = archivist.connectionString;
    const DateTime stamp(QDateTime::currentDateTimeUtc());
    const qint64 id = nextId(db, "\"file\"");
    runOdbc(db, R"(insert into "file" (id, name, text, data, extension, utccreated, utctimestamp)
                   values (:id, :name, :text, :data, :extension, :stamp, :stamp))",
            {{"id", id},
             {"name", pdf.fileName()},
             {"text", textOf(pdf.filePath())},
             {"data", data},
             {"extension", pdf.suffix()},
             {"stamp", stamp}});
    const std::pair<QString, QString> indexes[] = {
        {"indexkey", pdf.fileName()},
        {"Datum", QDate::currentDate().toString("dd/MM/yyyy")},
        {"Maatschappij", archivist.company},
    };
    // Numbered from 1 in the order of the array: indexkey 1, Datum 2, Maatschappij 3.
    int sequence = 0;
    for (const auto& [name, value] : indexes) {
        runOdbc(db, R"(insert into fileindex (id, fileid, name, data, sequence, utctimestamp)
                       values (:id, :fileid, :name, :data, :sequence, :stamp))",
                {{"id", nextId(db, "fileindex")},
                 {"fileid", id},
                 {"name", name},
                 {"data", value},
                 {"sequence", ++sequence},
                 {"stamp", stamp}});
    }
}

} // namespace

int fileDroppedDocuments(const Archivist& archivist)
{
    int filed = 0;
    const QFileInfoList pdfs = QDir(archivist.inputFolder).entryInfoList({"*.pdf", "*.PDF"}, QDir::Files);
    for (const QFileInfo& pdf : pdfs) {
        QFile source(pdf.filePath());
        if (!source.open(QIODevice::ReadOnly))
            continue;
        file(archivist, pdf, source.readAll());
        // Closed before the removal, since Windows does not delete a file that is still open.
        source.close();
        if (QFile::remove(pdf.filePath()))
            ++filed;
    }
    return filed;
}

} // namespace quendral
