/*
 * Records archived documents as rows of the archive table, and on request writes lines about
 * archiving to a text file. `Update_Archief_Log` returns the id of its row, and a caller that
 * passes this id in again updates that row instead of adding one. The text log stands apart from
 * the table and reports its own file errors.
 */
#include "lib/archive/archive_log.h"

#include "lib/appl/appl.h"
#include "lib/dates/date_text.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/db/data.h"
#include "schema/archief_log.h"

#include <QDir>
#include <QRandomGenerator>

namespace quendral {
namespace {

/// "_" and nine letters and digits: one in 10^14 for two workstations that print at the same moment, and the
/// unique index and the look-up before the insert for the rest.
QString newArchiveId()
{
    // The 36 characters match `bounded(36)`, which yields 0 to 35; change both together.
    static constexpr char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (;;) {
        QString id = "_";
        for (int i = 0; i < 9; ++i)
            id += QChar(digits[QRandomGenerator::system()->bounded(36)]);
        if (!find(Archief_log::code, id))
            return id;
    }
}

} // namespace

// Anything outside the list counts as "L", an empty type too; " ivf " gives "K".
QString relatieSoort(const QString& documentType)
{
    static const QStringList ofCustomers{"LVB", "IVF", "VKF", "VKN", "WKF", "ORD"};
    return ofCustomers.contains(documentType.trimmed().toUpper()) ? "K" : "L";
}

QString Update_Archief_Log(const QString& documentType, const QString& documentNr, const QString& relatieNr,
                           const Date& documentDatum, const QString& dagboek, const Decimal& bedrag, const QString& id,
                           const QString& dossier)
{
    // A blank id makes a row under a new id, a known id updates its row, and an unknown one makes
    // a row under that very id.
    QString written = id.trimmed();
    transaction([&] {
        std::optional<Archief_log> row = written.isEmpty() ? std::nullopt : find(Archief_log::code, written);
        if (!row) {
            row.emplace();
            row->al_id = written.isEmpty() ? newArchiveId() : written;
            row->al_relatie_soort = relatieSoort(documentType);
        }
        // From here on, new and existing rows are treated alike; `al_relatie_soort` is set only
        // when the row is made.
        row->al_document_type = documentType;
        row->al_document_nr = documentNr;
        row->al_document_datum = documentDatum;
        row->al_relatie_nr = relatieNr;
        row->al_dagboek = dagboek;
        row->al_bedrag = bedrag;
        row->al_dossier = dossier;
        save(*row);
        written = row->al_id;
    });
    return written;
}

// Writes whatever the logging setting says; `digitaal_archief_logging` is the one that heeds it. A
// folder or file that fails gives a message, and the caller carries on.
void digitaal_archief_log(const QString& text)
{
    const QString folder = sysvar.digitaal_archief_logging_directory.trimmed().isEmpty()
                               ? programFolder()
                               : resolvePath(sysvar.digitaal_archief_logging_directory);
    if (!QDir().mkpath(folder)) {
        Dsp_Message(translated("Problemen tijdens het aanmaken van de log directory"), MessageKind::Error);
        return;
    }
    // Taken once, so that date and time agree even around midnight.
    const DateTime moment = now();
    const QString line = xDate(moment.date(), DateLayout::Iso) + " - " + moment.time().toString("HH:mm:ss") + " - " +
                         networkIdentity().trimmed() + " - " + text.trimmed() + "\r\n";
    try {
        appendToFile(QDir(folder).filePath("digitaalArchief.txt"), line.toUtf8());
    } catch (const FileError& error) {
        Dsp_Message(error.message(), MessageKind::Error);
    }
}

void digitaal_archief_logging(const QString& text)
{
    if (!sysvar.digitaal_archief_logging)
        return;
    digitaal_archief_log(text);
    showNotice(text);
}

} // namespace quendral
