/*
 * Builds the outgoing message for the claims platform, writes it to disk, runs the transfer
 * program and files returned photos. makeinformexdos adds one dossier per call to `informex`,
 * while makeinformexpict gathers the photo program's input in `compphot` and `sendimag`.
 * writeinformex then writes and archives the message, empties it and starts the photo program, so
 * the photos have to be prepared before it. send comes last: it puts the message file behind the
 * JCL file and runs the transfer under the in-use file.
 */
#include "claims/platform/informex.h"

#include "lib/appl/appl.h"
#include "lib/dates/date_text.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/progress.h"
#include "lib/money/vat.h"
#include "lib/numbering/counters.h"
#include "lib/numbering/documents.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/text/characters.h"
#include "lib/text/numbers.h"
#include "lib/translation/translation.h"
#include "platform/base/background.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "platform/expr/expression.h"
#include "schema/dosauxgb.h"
#include "schema/dosauxns.h"
#include "schema/dosauxst.h"
#include "schema/dosinf.h"
#include "schema/doslog.h"
#include "schema/dossiers_wacht.h"
#include "schema/informex.h"
#include "schema/relaties.h"

#include "claims/platform/informex_layouts.h"
#include "claims/platform/informex_parts.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

namespace quendral {

using namespace informex_parts;

InformexServices informexServices;

void movefoto(const QString& from, const QString& to)
{
    // A dossier without a photo folder is normal and leaves the target untouched.
    if (!QFileInfo(from).isDir())
        return;
    copyInto(from, to);
    QDir(from).removeRecursively();
}

void decodefoto(const QString& resultFile)
{
    const QString photos = appl.fotos_path.isEmpty() ? inDossierFolder("fotos") : appl.fotos_path;
    const QDir source = QFileInfo(resultFile).absoluteDir();
    for (const QFileInfo& folder : source.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString name = folder.fileName();
        // The folder name holds the number before the first point and the type after it, less the
        // type's first character: "0001234.XAB" gives number 1234 and type "AB".
        const qint64 number = name.section(u'.', 0, 0).toLongLong();
        const QString type = name.section(u'.', 1).mid(1);
        std::optional<Dossiers2> dossier;
        if (number != 0)
            dossier = find(Dossiers2::inform, number);
        // Photos of a known number go under "A" and the dossier code; for a number that no dossier
        // has they go under "I" and the number itself, so they are still kept.
        QString target = QDir(photos).filePath(dossier ? "A" + dossier->ds_code : "I" + QString::number(number));
        target = QDir(target).filePath("Informex");
        if (!type.isEmpty())
            target = QDir(target).filePath(type);
        makeFolder(target);
        for (const QString& photo : filesIn(folder.filePath(), "*.jpg")) {
            const QString copy = QDir(target).filePath(QFileInfo(photo).fileName());
            // An earlier copy of the same name makes way, so a photo that is returned again
            // replaces it.
            QFile::remove(copy);
            if (!copyForOwnerAndGroup(photo, copy))
                throw FileError(copy, "Het bestand kan niet gekopieerd worden");
        }
    }
}

QString exchangeStamp()
{
    // The time is written with letters because Windows allows no colon in a file name, and this
    // text names a folder.
    return QDateTime(now().date().toQDate(), now().time()).toString("yyyy-MM-dd' om 'HH'h'mm'm'ss");
}

tmqinformex::tmqinformex() = default;
tmqinformex::~tmqinformex() = default;

// The message

QString tmqinformex::controleparameters()
{
    if (sysvar.infbemiddelaar.trimmed().isEmpty())
        return translated("Bemiddelaarsnummer ongeldig");
    // The limits here and below match the widths of the header that makeinformexdos builds: 5
    // places for the password, 3 for the approval number and 4 for the station.
    if (sysvar.infpaswoord.trimmed().isEmpty() || sysvar.infpaswoord.trimmed().size() > 5)
        return translated("Paswoord bemiddelaar ongeldig");
    if (sysvar.infgoedknr.trimmed().isEmpty() || sysvar.infgoedknr.trimmed().size() > 3)
        return translated("Goedkeuringsnummer ongeldig");
    if (sysvar.infstationnr.trimmed().size() != 4)
        return translated("Stationnummer ongeldig");
    if (sysvar.infbestand.trimmed().isEmpty())
        return translated("Export bestand ongeldig");
    return {};
}

bool tmqinformex::controleinformex(const DossierRecord& dossier)
{
    return checkFields({}, dossier.scope(), translated("Dossier : ") + dossier.code() + '/' + dossier.ds.ds_lnaam);
}

// Both checks come before any text is added or a group number is asked for, so a refused dossier
// leaves `informex` as it was. `record` has been replaced by then, even on refusal.
QString tmqinformex::makeinformexdos(const DossierRecord& dossier, bool secondStation)
{
    record = dossier;
    if (const QString refused = controleparameters(); !refused.isEmpty())
        return refused;
    if (!controleinformex(dossier))
        return translated("Niet doorgestuurd");

    QString message;
    // An empty `informex` means that this is the first dossier of the message, which opens it with
    // the header; later dossiers add just their own parts.
    if (!sysvar.informex_winform2 && informex.isEmpty()) {
        // For the first station this reads the next lot number without writing it back; a missing
        // winform.ini gives 0, which appears in the header as "000000".
        const qint64 group = secondStation ? NieuwNummer("VIN") : aanpassen_zendingnummer();
        const QString header = "INF" + padded(sysvar.infbemiddelaar, 9) + padded(sysvar.infpaswoord.trimmed(), 5) +
                               padded(sysvar.infgoedknr.trimmed(), 3) +
                               padded(secondStation ? sysvar.informex_stationnr2 : sysvar.infstationnr, 4) +
                               QString::number(std::max<qint64>(group, 0)).rightJustified(6, u'0').right(6);
        message = "@" + part("H", header);
    }
    const Dossiers2& ds2 = dossier.ds2;
    // The platform's number is used once the dossier has one: 12345 becomes "0012345". Until then
    // the key is the first character of ds_ibstexp with the dossier code filled to six places, so
    // code 1234 ends in "001234".
    QString key = ds2.ds_uinformopdrnr != 0 ? QString::number(ds2.ds_uinformopdrnr).rightJustified(7, u'0')
                                            : ds2.ds_ibstexp.left(1) + dossier.code().rightJustified(6, u'0');
    // The repertory number takes precedence over the "N" of a calculation request; a dossier that
    // has both gets the number alone.
    if (!ds2.ds_arepertorium.trimmed().isEmpty())
        key += noAt(ds2.ds_arepertorium.trimmed());
    else if (ds2.ds_iaudatex == "J")
        key += "N";
    message += part("A", "504") + part("K", key);

    message += fieldParts({}, dossier.scope());

    if (ds2.ds_iaudatex == "J")
        message += informex_layouts::calculationParts(dossier.code(), u'.');
    informex += message;
    return {};
}

// `informex` is emptied after the message file and its archive copy are written. Any earlier
// return or exception leaves the text in place, so the call can be repeated without building the
// message again.
QString tmqinformex::writeinformex()
{
    const QString path = settingPath(sysvar.infbestand);
    QString name = QFileInfo(path).fileName();
    if (name.isEmpty() || !validFileName(name))
        return translated("Exportbestand : ongeldige bestandsnaam");
    const QString failed = translated("Fout bij het aanmaken van het exportbestand");
    if (QFileInfo::exists(path) && !confirm(translated("Exportbestand bestaat reeds, wenst u het te overschrijven ?")))
        return failed;
    const QByteArray content = inLines(informex);
    try {
        replaceFile(path, content);
    } catch (const Error&) {
        return failed;
    }
    // The copy keeps no password.
    QByteArray copy = content;
    // The password starts at position 15: "@H@" takes 3 characters, "INF" 3 and the intermediary
    // number 9. A message without the header has no password there and is copied unchanged.
    if (informex.startsWith("@H@") && copy.size() >= 20)
        copy.replace(15, 5, "     ");
    const QString archive = inDossierFolder("Informex/Send/" + exchangeStamp());
    makeFolder(archive);
    replaceFile(QDir(archive).filePath(QFileInfo(path).fileName()), copy);
    informex.clear();

    compressPhotos(exchangeFolder());
    return {};
}

void tmqinformex::compressPhotos(const QString& folder)
{
    // An empty `compphot` means that makeinformexpict prepared no photos for this exchange.
    if (compphot.isEmpty())
        return;
    const QString settings = resolvePath("compphot.ini", folder), list = resolvePath("sendimag", folder);
    replaceFile(settings, toWindows1252(compphot));
    replaceFile(list, toWindows1252(sendimag));
    const QString program = resolvePath("compph32.exe", folder);
    if (QFileInfo::exists(program)) {
        try {
            // The wait is at least one second, also when the setting is zero or negative.
            runProgram(program, {}, std::chrono::seconds(std::max(sysvar.informex_wachttijd, 1)), folder);
        } catch (const Error& error) {
            // Reported and not passed on: the message has already been written, and the two files
            // below still have to be removed.
            reportError(error);
        }
    } else {
        Dsp_Message(translated("CompPhot locatie niet gedefineerd"), MessageKind::Warning);
    }
    // Both files carry the login with the password, so they do not stay behind after the run.
    QFile::remove(settings);
    QFile::remove(list);
}

// Copies the photos into a folder named after the platform's number and adds the dossier's line to
// `sendimag`. A dossier that has no such number yet is refused, since folder and line both depend
// on it.
QString tmqinformex::makeinformexpict(const DossierRecord& dossier)
{
    record = dossier;
    if (dossier.ds2.ds_ifototype.trimmed().isEmpty())
        return translated("Type foto's niet gedefineerd");
    const QString folder = inDossierFolder("fotos/A" + dossier.code() + "/Dossier");
    if (dossier.ds2.ds_uinformopdrnr == 0 || !QFileInfo(folder).isDir())
        return translated("Geen foto's of informexnr");
    const QStringList photos = filesIn(folder, "*.jpg");
    if (photos.isEmpty())
        return translated("Geen foto's bij dossier");
    const QString target = QDir(exchangeFolder()).filePath("fotos");
    // `compphot` is still empty at the first dossier, which clears what an earlier exchange left.
    // Later dossiers must not do this, or they would delete the photos just prepared.
    if (compphot.isEmpty())
        QDir(target).removeRecursively();
    const QString number = QString::number(dossier.ds2.ds_uinformopdrnr).rightJustified(7, u'0');
    const QString own = QDir(target).filePath(number);
    makeFolder(own);
    int count = 0;
    for (const QString& photo : photos) {
        // The name follows the count of successful copies, so a failed one leaves no gap: if the
        // second photo fails, the third becomes "02.jpg". Names and the count in `sendimag` have
        // two digits, hence the stop at 99, after which each further photo gives a warning.
        const QString copy = QDir(own).filePath(QString::number(count + 1).rightJustified(2, u'0') + ".jpg");
        QFile::remove(copy);
        if (count < 99 && copyForOwnerAndGroup(photo, copy))
            ++count;
        else
            Dsp_Message(translated("Probleem bij kopieren van ") + photo + translated(" naar ") + copy,
                        MessageKind::Warning);
    }
    const QString login = padded(sysvar.infbemiddelaar, 9) + padded(sysvar.infpaswoord.trimmed(), 5);
    if (compphot.isEmpty())
        compphot =
            "[OPTIONS]\r\nID=" + login + appl.taal + "\r\nSOURCE=" + QDir::toNativeSeparators(target) + "\r\nMODE=TXD";
    if (sendimag.isEmpty())
        sendimag = "@" + login + "\r\n";
    // Three photos of type "X" under number 12345 give "0012345", six blanks, then "X 03".
    sendimag += number + QString(6, u' ') + dossier.ds2.ds_ifototype + ' ' +
                QString::number(count).rightJustified(2, u'0') + "\r\n";
    return {};
}

void tmqinformex::log_insert(const DossierRecord& dossier)
{
    if (dossier.ds2.ds_iaudatex != "J")
        return;
    transaction([&] {
        Doslog line;
        line.dl_dossier = dossier.code();
        line.dl_type = "A";
        // The detail number is determined in the same transaction that inserts the line using it.
        line.dl_det = newDetail(*Doslog::code, Key(dossier.code(), "A"));
        line.dl_typeinfo = "I";
        line.dl_user = appl.username;
        line.dl_datum = today();
        line.dl_uur = now().time().toString("HH:mm");
        line.dl_oms = "Informex berekening aangevraagd";
        insert(line);
    });
}

// The transfer

bool tmqinformex::communication_startup()
{
    const QString folder = inDossierFolder("Id");
    makeFolder(folder);
    const QString path = QDir(folder).filePath("Informex.Id");
    const QString line = " - " + QSysInfo::machineHostName() + " # " + appl.username + " - " + now().toString() +
                         " - " + QCoreApplication::applicationName();
    // The hold lasts as long as m_inUse exists, so it is a member and outlives this call until
    // communication_shutdown resets it.
    m_inUse = HeldFile::tryHold(path, HeldFile::Mode::Exclusive);
    if (!m_inUse)
        return false;
    // Kept because the shutdown rewrites the whole file and has to repeat the startup line.
    m_header = line;
    replaceFile(path, toWindows1252("INFORMEX STARTUP " + line));
    m_inUsePath = path;
    return true;
}

void tmqinformex::communication_shutdown()
{
    // Without a hold there is nothing to close, so a second call does nothing.
    if (!m_inUse)
        return;
    const QString line = " - " + QSysInfo::machineHostName() + " # " + appl.username + " - " + now().toString() +
                         " - " + QCoreApplication::applicationName();
    try {
        // Written while the file is still held; after the release another workstation could have
        // put its own startup line there.
        replaceFile(m_inUsePath, toWindows1252("INFORMEX STARTUP " + m_header + "\r\nINFORMEX SHUTDOWN " + line));
    } catch (const Error& error) {
        reportError(error);
    }
    m_inUse.reset();
    m_inUsePath.clear();
}

bool tmqinformex::send()
{
    const QString folder = exchangeFolder();
    const QString program = inExchange("WinfTRF.exe"), jcl = inExchange("JCL"), job = inExchange("Data.snd");
    const QString message = settingPath(sysvar.infbestand);
    if (!communication_startup()) {
        Dsp_Message(translated("Informex is in gebruik"), MessageKind::Error);
        return false;
    }
    // Created after the startup succeeded, so every return and exception from here on ends the
    // hold, while a refused startup does not touch the file of the one that has it.
    struct Release {
        tmqinformex& exchange;
        ~Release() { exchange.communication_shutdown(); }
    } release{*this};
    if (!QFileInfo::exists(program) || !QFileInfo::exists(jcl) || !QFileInfo::exists(message)) {
        Dsp_Message(translated("WinFTRF locatie niet gedefineerd"), MessageKind::Error);
        return false;
    }
    const QString answer = settingPath(sysvar.informex_importbestand);
    // Taken before the run, since an answer left by an earlier transfer can be recognised just by
    // its time. Without such a file the time is invalid and any answer found afterwards counts as
    // new.
    const QDateTime before = QFileInfo(answer).lastModified();
    bool stillRunning = false;
    try {
        replaceFile(job, readFile(jcl) + readFile(message));
        if (!isFreeToWrite(program)) {
            Dsp_Message(translated("Programa in gebruik : ") + program, MessageKind::Error);
            return false;
        }
        stillRunning = !waitForProgram(program, {}, folder, program);
    } catch (const Error& error) {
        // The message stays, to be sent again.
        reportError(error);
        return false;
    }
    const QFileInfo returned(answer);
    const bool fresh = returned.exists() && (!before.isValid() || returned.lastModified() > before);
    // A program that is still running may still need its job file.
    if (!stillRunning)
        QFile::remove(job);
    // Without a new answer the message file stays, even though the program was started. The
    // warning is left out while the program runs, as the answer may still come.
    if (!fresh) {
        if (!stillRunning)
            Dsp_Message(translated("Het platform gaf geen nieuw antwoord"), MessageKind::Warning);
        return false;
    }
    QFile::remove(message);
    return true;
}

// Called without a number, it turns "NUMBER=41" into 42 and returns that; with `update` both
// LOTNUMBR and winform.ini are then written. Without `update` nothing on disk changes, so a second
// call returns the same number.
qint64 tmqinformex::aanpassen_zendingnummer(std::optional<qint64> number, bool update)
{
    const QString path = inExchange("winform.ini");
    if (!QFileInfo::exists(path))
        return 0;
    QStringList lines = readLines(path);
    // The closing line break is added again on writing; keeping the empty last line would make the
    // file grow by one line at each update.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Starts true so that a NUMBER line above the first section heading counts too. From the first
    // heading on, just the [LOT] section does.
    bool inLot = true;
    qint64 result = 0;
    for (QString& line : lines) {
        if (line.contains(u'[') && line.contains(u']')) {
            inLot = line.toUpper().contains("[LOT]");
            continue;
        }
        if (!inLot || !line.trimmed().toUpper().startsWith("NUMBER"))
            continue;
        const qint64 stored = line.section(u'=', 1).trimmed().toLongLong();
        result = number ? stored : stored + 1;
        line = "NUMBER=" + QString::number(number ? *number : result);
    }
    // The result is still 0 when no NUMBER line was found, and then neither file is touched.
    if (update && result > 0) {
        replaceFile(inExchange("LOTNUMBR"), QByteArray::number(result));
        replaceFile(path, toWindows1252(lines.join("\r\n") + "\r\n"));
    }
    return result;
}

} // namespace quendral
