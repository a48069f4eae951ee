#pragma once

#include "archive/drop/archive_drop.h"
#include "archive/register_archive.h"
#include "archivist/archive_tables.h"
#include "archivist/filing.h"
#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "platform/io/odbc/odbc.h"
#include "printing/printing_test.h"
#include "schema/nrpx.h"

#include <QTemporaryDir>

namespace quendral {

/// The print dialogs of the printing tests, with an archive database on SQLite behind ODBC, its input folder and the
/// stand-in for the outside service that files what lands there.
class ArchiveTest : public PrintingTest {
protected:
    ArchiveTest()
    {
        createArchiveTables(archive);
        appl.sql_connectionstring = archive;
        sysvar.digitaal_archief_input_directory = input;
        printServices.archive = dropInArchive;
        beforeArchive = registeredForms();
        registerArchive();
    }
    ~ArchiveTest() override { printServices.archive = nullptr; }

    /// The service's round: files what the input folder holds.
    int serviceRound() const { return fileDroppedDocuments({archive, input, "DEMO"}); }

    static void archiveCode(const QString& code)
    {
        Nrpx counter;
        counter.nr_cod = code;
        counter.nr_master = counter.nr_pelidor_output = true;
        insert(counter);
    }

    /// A file as the service would have filed it, with its indexkey.
    void fileDocument(int id, const QString& name, const QString& text, const DateTime& changed = {},
                      const QByteArray& data = "%PDF") const
    {
        runOdbc(archive, R"(insert into "file" values (:id, :name, :text, :data, 'pdf', :changed, :changed))",
                {{"id", id}, {"name", name}, {"text", text}, {"data", data}, {"changed", changed}});
        runOdbc(archive, "insert into fileindex values (:id, :id, 'indexkey', :name, 1, :changed)",
                {{"id", id}, {"name", name}, {"changed", changed}});
    }

    qint64 count(const QString& table) const
    {
        return runOdbc(archive, "select count(*) as n from " + table)[0]["n"].toString().toLongLong();
    }

    std::vector<FormEntry> beforeArchive;
    QTemporaryDir folder;
    const QString archive = "DRIVER=SQLite3;Database=" + folder.filePath("archive.db");
    const QString input = folder.filePath("input");
};

} // namespace quendral
