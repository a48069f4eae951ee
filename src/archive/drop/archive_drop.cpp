#include "archive/drop/archive_drop.h"

#include "archive/client/archive_client.h"
#include "lib/appl/appl.h"
#include "lib/archive/archive_log.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/paths.h"
#include "platform/db/data.h"
#include "schema/nrpx.h"

#include <QDir>
#include <QFileInfo>

namespace quendral {
namespace {

/// Where a PDF is made before it moves into the input folder, so that the service never takes up half a file.
constexpr char stagingFolder[] = ".quendral";

const QString& log(const QString& text)
{
    digitaal_archief_logging(text);
    return text;
}

/// Removes the archive's earlier copies of the file. Nothing is removed when anything fails.
void removeEarlierCopies(const QString& fileName, bool isList)
{
    const QString connection = appl.sql_connectionstring;
    if (connection.trimmed().isEmpty()) {
        log(isList ? "Geen digitaal_archief connectie string in de tmq.ini file"
                   : "Geen digitaal archief connectie string in de tmq.ini file");
        return;
    }
    log(isList ? "Connectie maken met de sql-server..." : "Connectie maken met SqlServer");
    try {
        log("Controle of record al bestaat op de sql-server...");
        log("Wissen van bestaande records... ");
        tmqdigitaal_archief(connection).removeFilesNamed(fileName);
    } catch (const OdbcConnectionError&) {
        log("Onmogelijk om een connectie met de sqlserver te maken");
        Dsp_Message(translated("Het digitaal archief is niet bereikbaar: de vorige versie van %1 blijft er ook in.")
                        .arg(fileName),
                    MessageKind::Warning);
    } catch (const OdbcError& error) {
        log("Fout tijdens het wissen van fileinformatie: " + error.message());
        Dsp_Message(translated("Het digitaal archief is niet bereikbaar: de vorige versie van %1 blijft er ook in.")
                        .arg(fileName),
                    MessageKind::Warning);
    }
    log("Verbreken sql connectie");
}

} // namespace

void dropInArchive(const ArchiveDrop& drop)
{
    const auto counter = find(Nrpx::master, drop.bestandscode);
    if (!counter || !counter->nr_pelidor_output)
        return;
    log(drop.isList ? "Start logging multyprint" : "start procedure digitaal archief *** print form");
    const auto done = qScopeGuard([] { log("Einde logging"); });
    if (sysvar.digitaal_archief_input_directory.trimmed().isEmpty()) {
        log("Geen archivering directory bestaat niet");
        Dsp_Message(translated("Document kan niet gearchiveerd worden.  De directory bestaat niet !"),
                    MessageKind::Warning);
        return;
    }
    const QDir input(resolvePath(sysvar.digitaal_archief_input_directory));
    log(drop.isList ? "Controle directory digitaal archief..." : "controle digitaal_archief directory");
    if (!input.exists() && !(log("Aanmaken directory"), QDir().mkpath(input.path()))) {
        log("Fout tijdens het aanmaken van de directory");
        Dsp_Message(translated("Fout tijdens de creatie van de archief directory"), MessageKind::Error, "TMQ");
        return;
    }
    // Only a name is taken from the print form: the folder is the archive's. The PDF keeps that name as it stands, as
    // the archive log knows it, so that the archive files it under the name that the check list looks for.
    const QString fileName = QFileInfo(drop.fileName.trimmed()).fileName();
    if (fileName.isEmpty())
        return;
    const QString pdfName = QFileInfo(fileName).completeBaseName() + ".pdf";

    log("Aanmaken pdf...");
    const QDir staging(input.filePath(stagingFolder));
    // A file that is written gets its name in lower case; the move into the input folder gives the PDF its own.
    const QString made = staging.filePath(pdfName.toLower());
    if (!QDir().mkpath(staging.path())) {
        Dsp_Message(translated("Fout tijdens de creatie van de archief directory"), MessageKind::Error, "TMQ");
        return;
    }
    log("printen pdf naar bestand...");
    if (!drop.writePdf(made))
        return;
    if (drop.archivedBefore) {
        log("Controle bestand");
        removeEarlierCopies(pdfName, drop.isList);
    }
    const QString target = input.filePath(pdfName);
    QFile::remove(target);
    if (!QFile::rename(made, target)) {
        QFile::remove(made);
        Dsp_Message(
            translated("Document kan niet gearchiveerd worden: %1 kon niet in de archief directory.").arg(pdfName),
            MessageKind::Error);
    }
}

} // namespace quendral
