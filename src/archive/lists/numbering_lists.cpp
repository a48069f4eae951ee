/*
 * Prints the documents of one type in the archive index, or the gaps in their numbers. rows()
 * fetches the index rows through indexRows(), has numberedDocuments() fold them into sorted
 * documents and, for the first list, passes these on to missingNumbers(). ODBC errors and an empty
 * result end in a message and stopPrint(), before a table is made.
 */
#include "archive/form_names.h"
#include "archive/lists/numbering.h"
#include "archive/register_archive.h"
#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "platform/base/background.h"
#include "platform/db/data.h"
#include "platform/db/memory_table.h"
#include "printing/print_forms.h"

namespace quendral {
namespace {

// The values are those of the options in selectie() and of sel_doctype.
enum class Kind { AankoopFacturen = 1, Zendnotas = 2 };

/// The purchase invoices or consignment notes that the archive holds, and the gaps in their numbers, per company
/// (pelidor print).
class tmqpelidorprint final : public tmqmultiprint {
public:
    tmqpelidorprint()
    {
        windowing.modal = true;
        lists = {{"Openstaande nummeringen", "pelidor_ontbrekendenummers"},
                 {"Overzicht documenten", "pelidor_overzichtnummering"}};
    }

private:
    Layout selectie() override
    {
        return options("", sel_doctype,
                       {{int(Kind::AankoopFacturen), "Aankoop facturen"}, {int(Kind::Zendnotas), "Zendnota's"}})
            .named("sel_doctype");
    }

    bool initvar() override
    {
        if (appl.sql_connectionstring.trimmed().isEmpty()) {
            Dsp_Message(translated("Geen digitaal_archief connectie string in de tmq.ini file"));
            return false;
        }
        return true;
    }

    ReportData rows() override
    {
        const std::vector<NumberedDocument> documents = numberedDocuments(indexRows());
        // The widths match the cuts in numberedDocuments(): 8 characters, ten digits, and twice 50
        // characters.
        const MemoryTable listed("QryCheck", "Maatschappij text(8) \n Docno integer(10) \n typedoc text(50) \n"
                                             "derde text(50)");
        // lijst counts from 1 in the order of `lists`, so 1 is the list of gaps.
        for (const NumberedDocument& document : lijst == 1 ? missingNumbers(documents) : documents)
            listed.add({document.maatschappij, document.docno, document.typedoc, document.derde});
        return listed;
    }

    std::vector<OdbcValues> indexRows() const
    {
        const QString connection = appl.sql_connectionstring;
        const QString type = sel_doctype == int(Kind::Zendnotas) ? "ZND" : "AKF";
        std::vector<OdbcValues> rows;
        try {
            // rows is filled by reference from the background, which holds because the call waits
            // for the work to end; the two texts go along as copies.
            awaitInBackground([&rows, connection, type] {
                // The inner select picks the files by type and the outer one fetches all their
                // index values, as the company, number and relation stand in other rows. The order
                // by fileid keeps a file's rows together, as numberedDocuments() needs.
                rows = runOdbc(connection, R"(select fileid, name, data from fileindex where fileid in
                                   (select fileid from fileindex where name = 'Document type' and trim(data) = :type)
                                   order by fileid, sequence)",
                               {{"type", type}});
            });
        } catch (const OdbcConnectionError&) {
            Dsp_Message(translated("Fout tijdens de connectie met de sqldatabase !"), MessageKind::Error,
                        translated("SqlConnectie error"));
            stopPrint();
        } catch (const OdbcError&) {
            Dsp_Message(translated("Fout tijdens het opvragen van de gegevens !"), MessageKind::Error,
                        translated("Sql Probleem"));
            stopPrint();
        }
        // A type without files ends here; files without gaps still give the first list, but empty.
        if (rows.empty()) {
            Dsp_Message(translated("Niets af te drukken !"), MessageKind::Error,
                        translated("Geen gegevens gevonden !"));
            stopPrint();
        }
        return rows;
    }

    int sel_doctype = int(Kind::AankoopFacturen);
};

} // namespace

void registerNumberingLists()
{
    registerForm<tmqpelidorprint>(forms::pelidorprint);
}

} // namespace quendral
