/*
 * Reads the delivery-note text files of a folder into the table of open notes and keeps that table
 * in step with them. Each file is parsed first and then stored in its own transaction; rows are
 * matched on the note code, and stored notes that go unnamed are removed. The set of codes named
 * so far is shared by the files of a run and passed from one to the next. The caller owns the
 * counter of runs without a file, which must survive between calls, since it decides when the
 * order system is asked for its notes.
 */
#include "editions/pemra/delivery_notes.h"

#include "editions/pemra/form_names.h"
#include "editions/pemra/requests.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/paths.h"
#include "platform/db/cursor.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "platform/db/transaction.h"
#include "schema/pemra_delivery_notes.h"
#include "stations/form_names.h"
#include "ui/form/form_registry.h"
#include "ui/search/column_search.h"

#include <QDir>
#include <QFileInfo>

namespace quendral {
namespace {

constexpr int runsBeforeDownload = 10;
constexpr int fieldsPerNote = 11;

Pemra_delivery_notes noteOf(const QStringList& fields, DateTime stamp)
{
    // A line may hold fewer than eleven fields: the missing ones at its end become empty strings.
    // A line of nine fields leaves the batch and the quantity empty.
    const auto at = [&](int n) { return n < fields.size() ? fields[n] : QString(); };
    Pemra_delivery_notes note;
    // The code is cut to ten characters before it is used for the lookup, the insert and the set
    // of named codes, so all three work with the same value.
    note.delivery_note = at(0).left(10);
    note.customer_number = at(1);
    note.customer_name = at(2);
    note.truck_number = at(3);
    note.material_indicator = at(4);
    note.shipping_point = at(5);
    note.loading_point = at(6);
    note.loading_date = at(7);
    note.storage_location = at(8);
    note.batch = at(9);
    note.quantity = at(10);
    note.update = stamp;
    return note;
}

/// Stores the notes of one file, and deletes those that no file of the run has named.
void storeNotes(const QString& path, DateTime stamp, QSet<QString>& named)
{
    std::vector<Pemra_delivery_notes> notes;
    for (const QString& line : readTextFile(path).split("\r\n")) {
        // A run of separators is one, so an empty field is not counted.
        const QStringList fields = line.split('|', Qt::SkipEmptyParts);
        // Fields after the eleventh are dropped. An empty line, or one of separators alone, yields
        // no fields and is skipped.
        if (!fields.isEmpty() && fields.size() <= fieldsPerNote)
            notes.push_back(noteOf(fields, stamp));
        else if (!fields.isEmpty())
            notes.push_back(noteOf(fields.mid(0, fieldsPerNote), stamp));
    }
    transaction([&] {
        for (Pemra_delivery_notes& note : notes) {
            // Added before the lock is tried, so a note that another user holds still counts as
            // named and is not deleted below. Both sides of that comparison are trimmed, so
            // padding cannot make a named note look gone.
            named.insert(note.delivery_note.trimmed());
            std::optional<Pemra_delivery_notes> stored = find(Pemra_delivery_notes::code, note.delivery_note);
            if (!stored) {
                insert(note);
                continue;
            }
            // Another user holds it: it stays as it is until the next run.
            if (const std::optional<Lock> lock = Lock::tryTake(*stored)) {
                stored->copyFrom(note);
                update(*stored);
            }
        }
        // The notes to delete are collected first and removed after the cursor has finished, so
        // the table does not change while it is being walked.
        std::vector<Pemra_delivery_notes> gone;
        for (const Pemra_delivery_notes& note : Cursor(Pemra_delivery_notes::code)) {
            if (!named.contains(note.delivery_note.trimmed()))
                gone.push_back(note);
        }
        for (Pemra_delivery_notes& note : gone) {
            if (const std::optional<Lock> lock = Lock::tryTake(note))
                remove(note);
        }
    });
}

/// Moves a file that was read to the archive; false when it stays.
bool archive(const QString& path, const QString& archiveFolder)
{
    try {
        makeFolder(archiveFolder);
        // The copy is written before the original is removed, so a failed copy leaves the file in
        // "Out". Reading it again does no harm to the count of notes, because its rows are found
        // by code and updated.
        replaceFile(QDir(archiveFolder).filePath(QFileInfo(path).fileName()), readFile(path));
        return QFile::remove(path);
    } catch (const FileError& error) {
        logError(translated("Leveringsbon %1 niet gearchiveerd: %2").arg(path, error.what()));
        return false;
    }
}

} // namespace

bool mayImportDeliveryNotes()
{
    const int hour = now().hour();
    return hour >= 5 && hour <= 22 && findOpenForm(forms::aanduider) != nullptr;
}

int import_pemra(int& import_pemra_counter)
{
    const QString base = resolvePath(sysvar.user_import_bestandslocatie.trimmed());
    const QString out = QDir(base).filePath("Out");
    // Without the "Out" folder the run ends before the counter is touched, so such runs do not
    // bring the download request nearer.
    if (!QFileInfo(out).isDir())
        return 0;
    const QStringList listed = filesIn(out, "*wbout*.txt");
    // One moment for the whole run: the notes of all its files carry the same update stamp.
    const DateTime stamp = now();
    QSet<QString> named;
    int read = 0;
    for (const QString& path : listed) {
        // The list was made before the first file was stored, so a file may have disappeared by
        // the time its turn comes.
        if (!QFileInfo::exists(path))
            continue;
        try {
            storeNotes(path, stamp, named);
        } catch (const Error& error) {
            // Nothing of it is stored, and it stays for the next run.
            logError(translated("Leveringsbonnen %1 niet ingelezen: %2").arg(path, error.what()));
            continue;
        }
        // Counted once its notes are stored, even when the move to the archive then fails.
        ++read;
        archive(path, QDir(base).filePath("Arch"));
    }
    if (read > 0) {
        // A file that was read starts the count again. With the counter at 9, a run that finds
        // nothing raises it to 10 and sends the request. Runs that list files but can read none of
        // them count too, but the request waits for a run that finds no files at all.
        import_pemra_counter = 0;
    } else if (++import_pemra_counter >= runsBeforeDownload && listed.isEmpty()) {
        PemraDownload();
        import_pemra_counter = 0;
    }
    return read;
}

void registerDeliveryNoteForms()
{
    registerSearch(forms::pemra_delivery_notes_search, [] {
        return ColumnSearch{
            .caption = "Opzoeken delivery note",
            .index = Pemra_delivery_notes::code,
            .columns = {column(&Pemra_delivery_notes::delivery_note).order(Pemra_delivery_notes::deliveryno),
                        column(&Pemra_delivery_notes::customer_number).order(Pemra_delivery_notes::custno),
                        column(&Pemra_delivery_notes::customer_name).order(Pemra_delivery_notes::custname).width(30)}};
    });
    registerTransferForm();
}

} // namespace quendral
