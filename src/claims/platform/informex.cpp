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

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

namespace quendral {

InformexServices informexServices;

namespace {

constexpr int blockWidth = 132;

QString padded(const QString& text, int width)
{
    return text.left(width).leftJustified(width, u' ');
}

/// The path that a setting names, matched with what exists in any letter case.
QString settingPath(const QString& setting)
{
    return setting.trimmed().isEmpty() ? QString() : resolvePath(setting.trimmed(), appl.progdir);
}

QString exchangeFolder()
{
    return QFileInfo(settingPath(sysvar.infbestand)).absolutePath();
}

QString inExchange(const QString& name)
{
    return resolvePath(name, exchangeFolder());
}

QString inDossierFolder(const QString& path)
{
    return resolvePath(path, appl.progdir.isEmpty() ? programFolder() : appl.progdir);
}

/// The definitions of the messages in their order.
std::vector<Informex> definitions()
{
    std::vector<Informex> all;
    for (const Informex& definition : Cursor(Informex::volgorde))
        all.push_back(definition);
    return all;
}

/// What a value is sent as: text folded to plain upper case with "^" for "@", numbers plain, dates DDMMYY, logicals
/// Y or N. Empty for an empty value.
QString sendable(const Value& value)
{
    switch (value.type()) {
    case ValueType::Number: return value.number().isZero() ? QString() : xSTR(value.number());
    case ValueType::Date: return value.date().isEmpty() ? QString() : xDate(value.date(), DateLayout::DDMMYY);
    case ValueType::Logical: return value.logical() ? "Y" : "N";
    default: return clearText(value.toString(), LetterCase::Upper).replace(u'@', u'^').trimmed().toUpper();
    }
}

bool isEmptyValue(const Value& value)
{
    return value.isNull() || value.isEmpty() || (value.type() == ValueType::Text && value.text().trimmed().isEmpty());
}

/// A value as a part may hold it: "@" would end the part.
QString noAt(const QString& value)
{
    return QString(value).replace(u'@', u'^');
}

QString part(const QString& code, const QString& value)
{
    return code + u'@' + value + u'@';
}

/// The text in lines of 80 characters, each full one followed by CR LF.
QByteArray inLines(const QString& text)
{
    QByteArray lines;
    for (qsizetype at = 0; at < text.size(); at += 80) {
        lines += toWindows1252(text.mid(at, 80));
        if (at + 80 < text.size())
            lines += "\r\n";
    }
    return lines;
}

/// The lines of a text that end in CR LF; a rest without one is passed over unless `lastToo`.
QStringList linesOf(const QString& text, bool lastToo = false)
{
    QStringList lines = text.split("\r\n");
    if (!lastToo || lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

int blockOf(const QString& line)
{
    return line.left(2).trimmed().toInt();
}

/// The line as the decoder reads it: filled to 132, then the next line without its block number when that has the
/// next block, so that a value may run on.
QString joinedLine(const QStringList& lines, qsizetype index)
{
    QString line = padded(lines[index], blockWidth);
    if (index + 1 < lines.size() && blockOf(lines[index + 1]) == blockOf(lines[index]) + 1)
        return line + padded(lines[index + 1].mid(2), blockWidth);
    return line + QString(blockWidth, u' ');
}

/// Positions count from 1 and include the last.
QString slice(const QString& line, int from, int to)
{
    return from < 1 || to < from ? QString() : line.mid(from - 1, to - from + 1);
}

Decimal signedNumber(QString raw)
{
    raw = raw.trimmed();
    const bool negative = raw.endsWith(u'-');
    if (raw.endsWith(u'-') || raw.endsWith(u'+'))
        raw.chop(1);
    const Decimal number = xVAL(raw.trimmed(), u'.');
    return negative ? -number : number;
}

/// A returned raw value in the type of the field it goes into.
Value typedAs(const Field& field, const QString& raw)
{
    switch (field.valueType()) {
    case ValueType::Date: return xCTOD(raw.trimmed(), DateInput::YYYYMMDD);
    case ValueType::Number: return signedNumber(raw);
    case ValueType::Logical:
        return raw.trimmed().toUpper().startsWith(u'Y') || raw.trimmed().toUpper().startsWith(u'J');
    default: return raw;
    }
}

QString asText(const Value& value)
{
    switch (value.type()) {
    case ValueType::Date: return xDate(value.date(), DateLayout::ShortSlashes);
    case ValueType::Number: return xSTR(value.number());
    default: return value.toString().trimmed().toLower();
    }
}

/// The field that an import target names: one field name, with or without a point in front.
QString targetOf(const Informex& definition)
{
    const QString target = definition.if_impveld.trimmed().isEmpty() ? definition.if_expr : definition.if_impveld;
    return target.trimmed();
}

void logData(const QString& dossier, const QString& type, const QString& data, qint64 assignment = 0)
{
    Dosinf row;
    row.di_dossier = dossier;
    row.di_informex = assignment;
    row.di_type = type;
    row.di_data = data;
    row.di_upddat = today();
    row.di_updtijd = now().time().toString("HH:mm:ss");
    row.di_upduser = appl.user;
    insert(row);
}

/// A number of the calculation as the tables keep it: plain decimal text.
QString auxNumber(const QString& digits, int divisor = 1, QChar sign = u' ')
{
    if (digits.trimmed().isEmpty())
        return {};
    Decimal number = xVAL(digits.trimmed(), u'.');
    if (divisor != 1)
        number = number / Decimal(divisor);
    return xSTR(sign == u'-' ? -number : number);
}

/// Rewrites the dossier's calculation (global codes, non-standard and standard operations) from the multi-line blocks
/// of a returned record, inside the transaction that stores the dossier.
void rewriteCalculation(const QString& code, const QStringList& lines, bool replaces)
{
    if (replaces) {
        removeAll(Cursor(Dosauxgb::code).range(Key(code)));
        removeAll(Cursor(Dosauxns::code).range(Key(code)));
        removeAll(Cursor(Dosauxst::code).range(Key(code)));
    }
    for (qsizetype at = 0; at < lines.size(); ++at) {
        // This pass joins the next line whatever its block, without filling it.
        const QString line = padded(lines[at], blockWidth) + (at + 1 < lines.size() ? lines[at + 1].mid(2) : QString());
        const auto at1 = [&](int from, int to) { return slice(line, from, to); };
        switch (blockOf(lines[at])) {
        case 58:
            for (int k = 0; k < 10; ++k) {
                const int s = 13 * k;
                if (at1(s + 3, s + 4).trimmed().isEmpty())
                    continue;
                Dosauxgb row;
                row.au_dossier = code;
                row.au_det = newDetail(*Dosauxgb::code, Key(code));
                row.au_code = at1(s + 3, s + 4).trimmed();
                row.au_waarde = auxNumber(at1(s + 5, s + 13), 100, at1(s + 14, s + 14).leftJustified(1).at(0));
                insert(row);
            }
            break;
        case 56:
            for (const int s : {0, 65}) {
                if (at1(s + 3, s + 5).trimmed().isEmpty())
                    continue;
                Dosauxns row;
                row.au_dossier = code;
                row.au_det = newDetail(*Dosauxns::code, Key(code));
                row.au_bewerking = at1(s + 3, s + 5).trimmed();
                row.au_index = at1(s + 6, s + 9).trimmed();
                const QString units = auxNumber(at1(s + 10, s + 13), 1, at1(s + 14, s + 14).leftJustified(1).at(0));
                row.au_ae = units.isEmpty() ? "0" : units;
                row.au_oms = at1(s + 15, s + 33).trimmed();
                row.au_ref = at1(s + 34, s + 48).trimmed();
                row.au_sleet = at1(s + 55, s + 57).trimmed();
                row.au_aeklas = at1(s + 58, s + 58).trimmed();
                row.au_prijs = auxNumber(at1(s + 59, s + 66), 100);
                insert(row);
            }
            break;
        case 57:
            for (const int s : {0, 43, 86}) {
                if (at1(s + 3, s + 5).trimmed().isEmpty())
                    continue;
                Dosauxst row;
                row.au_dossier = code;
                row.au_det = newDetail(*Dosauxst::code, Key(code));
                row.au_bewerking = at1(s + 3, s + 5).trimmed();
                row.au_index = at1(s + 6, s + 9).trimmed();
                row.au_ae = auxNumber(at1(s + 10, s + 13));
                row.au_prae = auxNumber(at1(s + 14, s + 21), 100);
                row.au_prperc = auxNumber(at1(s + 28, s + 30), 1, at1(s + 31, s + 31).leftJustified(1).at(0));
                row.au_sleet = at1(s + 32, s + 34).trimmed();
                row.au_prond = auxNumber(at1(s + 35, s + 42), 100);
                insert(row);
            }
            break;
        default: break;
        }
    }
}

/// Copies a folder into another, replacing same-named files, then empties and removes it.
void copyInto(const QString& from, const QString& to)
{
    makeFolder(to);
    const QDir source(from);
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir()) {
            copyInto(entry.filePath(), target);
        } else {
            QFile::remove(target);
            if (!QFile::copy(entry.filePath(), target))
                throw FileError(target, "Het bestand kan niet gekopieerd worden");
        }
    }
}

} // namespace

void movefoto(const QString& from, const QString& to)
{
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
        const qint64 number = name.section(u'.', 0, 0).toLongLong();
        const QString type = name.section(u'.', 1).mid(1);
        std::optional<Dossiers2> dossier;
        if (number != 0)
            dossier = find(Dossiers2::inform, number);
        QString target = QDir(photos).filePath(dossier ? "A" + dossier->ds_code : "I" + QString::number(number));
        target = QDir(target).filePath("Informex");
        if (!type.isEmpty())
            target = QDir(target).filePath(type);
        makeFolder(target);
        for (const QString& photo : filesIn(folder.filePath(), "*.jpg")) {
            const QString copy = QDir(target).filePath(QFileInfo(photo).fileName());
            QFile::remove(copy);
            if (!QFile::copy(photo, copy))
                throw FileError(copy, "Het bestand kan niet gekopieerd worden");
        }
    }
}

QString exchangeStamp()
{
    return QDateTime(now().date().toQDate(), now().time()).toString("yyyy-MM-dd' om 'HH'h'mm'm'ss");
}

tmqinformex::tmqinformex() = default;
tmqinformex::~tmqinformex() = default;

// The message

QString tmqinformex::controleparameters()
{
    if (sysvar.infbemiddelaar.trimmed().isEmpty())
        return translated("Bemiddelaarsnummer ongeldig");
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
    QString mandatory, warned;
    const Scope scope = dossier.scope();
    for (const Informex& definition : definitions()) {
        if ((!definition.if_verplicht && !definition.if_mldleeg) || definition.if_expr.trimmed().isEmpty())
            continue;
        Value value;
        try {
            value = Expression::parse(definition.if_expr).evaluate(scope);
        } catch (const Error&) {
            Dsp_Message(translated("Ongeldige expressie : ") + definition.if_expr, MessageKind::Warning);
            continue;
        }
        if (!isEmptyValue(value))
            continue;
        (definition.if_verplicht ? mandatory : warned) += definition.if_oms.trimmed() + "\r\n";
    }
    const QString heading = translated("Dossier : ") + dossier.code() + '/' + dossier.ds.ds_lnaam + "\r\n\r\n";
    if (!mandatory.isEmpty()) {
        Dsp_Message(heading + translated("Volgende verplichte velden zijn niet ingevuld : ") + "\r\n\r\n" + mandatory,
                    MessageKind::Warning);
        return false;
    }
    if (!warned.isEmpty())
        return confirm(heading + translated("Volgende velden zijn niet ingevuld, wenst u door te gaan : ") +
                       "\r\n\r\n" + warned);
    return true;
}

QString tmqinformex::makeinformexdos(const DossierRecord& dossier, bool secondStation)
{
    record = dossier;
    if (const QString refused = controleparameters(); !refused.isEmpty())
        return refused;
    if (!controleinformex(dossier))
        return translated("Niet doorgestuurd");

    QString message;
    if (!sysvar.informex_winform2 && informex.isEmpty()) {
        const qint64 group = secondStation ? NieuwNummer("VIN") : aanpassen_zendingnummer();
        const QString header = "INF" + padded(sysvar.infbemiddelaar, 9) + padded(sysvar.infpaswoord.trimmed(), 5) +
                               padded(sysvar.infgoedknr.trimmed(), 3) +
                               padded(secondStation ? sysvar.informex_stationnr2 : sysvar.infstationnr, 4) +
                               QString::number(std::max<qint64>(group, 0)).rightJustified(6, u'0').right(6);
        message = "@" + part("H", header);
    }
    const Dossiers2& ds2 = dossier.ds2;
    QString key = ds2.ds_uinformopdrnr != 0 ? QString::number(ds2.ds_uinformopdrnr).rightJustified(7, u'0')
                                            : ds2.ds_ibstexp.left(1) + dossier.code().rightJustified(6, u'0');
    if (!ds2.ds_arepertorium.trimmed().isEmpty())
        key += noAt(ds2.ds_arepertorium.trimmed());
    else if (ds2.ds_iaudatex == "J")
        key += "N";
    message += part("A", "504") + part("K", key);

    const Scope scope = dossier.scope();
    for (const Informex& definition : definitions()) {
        if (!definition.if_export)
            continue;
        try {
            if (!definition.if_expiff.trimmed().isEmpty() && !Expression::parse(definition.if_expiff).holds(scope))
                continue;
        } catch (const Error&) {
            Dsp_Message(translated("Ongeldige expressie : ") + definition.if_expiff, MessageKind::Warning);
            continue;
        }
        if (definition.if_expr.trimmed().isEmpty() || definition.if_informnr.trimmed().isEmpty())
            continue;
        Value value;
        try {
            value = Expression::parse(definition.if_expr).evaluate(scope);
        } catch (const Error&) {
            Dsp_Message(translated("Ongeldige expressie : ") + definition.if_expr, MessageKind::Warning);
            continue;
        }
        if (isEmptyValue(value) && !definition.if_doorsturenleeg)
            continue;
        QString text = value.type() == ValueType::Logical ? QString(value.logical() ? "Y" : "N") : sendable(value);
        if (definition.if_maxlen > 0)
            text = text.left(definition.if_maxlen);
        message += part(definition.if_informnr.trimmed(), text);
    }

    if (ds2.ds_iaudatex == "J") {
        const QString code = dossier.code();
        for (const Dosauxgb& row : Cursor(Dosauxgb::code).range(code))
            if (!row.au_code.trimmed().isEmpty())
                message += part("M5", noAt(padded(row.au_code, 2) + row.au_waarde.trimmed()));
        for (const Dosauxst& row : Cursor(Dosauxst::code).range(code)) {
            if (row.au_bewerking.trimmed().isEmpty() || row.au_index.trimmed().isEmpty())
                continue;
            const QString units = row.au_ae.trimmed().isEmpty() ? QString(4, u' ') : padded(row.au_ae.trimmed(), 4);
            const QString wear = row.au_sleet.trimmed().isEmpty() ? "  0" : padded(row.au_sleet, 3);
            message += part("N1", padded(row.au_bewerking, 3) + padded(row.au_index, 4) + units + ' ' + wear);
            if (!row.au_prond.trimmed().isEmpty())
                message += part("N3", noAt(row.au_prond.trimmed()));
            if (!row.au_prperc.trimmed().isEmpty())
                message += part("N4", noAt(row.au_prperc.trimmed()));
            if (row.au_ae.trimmed().isEmpty() && !row.au_prae.trimmed().isEmpty())
                message += part("N5", noAt(row.au_prae.trimmed()));
        }
        for (const Dosauxns& row : Cursor(Dosauxns::code).range(code)) {
            if (row.au_bewerking.trimmed().isEmpty() || row.au_index.trimmed().isEmpty())
                continue;
            message +=
                part("P1", padded(row.au_bewerking, 3) + padded(row.au_index, 4) + padded(row.au_prijs.trimmed(), 8));
            message += part("P2", noAt(row.au_oms.trimmed().toUpper()));
            message += part("P4", noAt(padded(row.au_ref, 15)));
            const QString units = row.au_ae.trimmed().isEmpty() ? "   0" : padded(row.au_ae.trimmed(), 4);
            const QString wear = row.au_sleet.trimmed().isEmpty() ? "  0" : padded(row.au_sleet, 3);
            message += part("P5", units + ' ' + wear + row.au_aeklas);
        }
    }
    informex += message;
    return {};
}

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
    if (informex.startsWith("@H@") && copy.size() >= 20)
        copy.replace(15, 5, "     ");
    const QString archive = inDossierFolder("Informex/Send/" + exchangeStamp());
    makeFolder(archive);
    replaceFile(QDir(archive).filePath(QFileInfo(path).fileName()), copy);
    informex.clear();

    if (!compphot.isEmpty()) {
        const QString settings = inExchange("compphot.ini"), list = inExchange("sendimag");
        replaceFile(settings, toWindows1252(compphot));
        replaceFile(list, toWindows1252(sendimag));
        const QString program = inExchange("compph32.exe");
        if (QFileInfo::exists(program)) {
            try {
                runProgram(program, {}, std::chrono::seconds(std::max(sysvar.informex_wachttijd, 1)), exchangeFolder());
            } catch (const Error& error) {
                reportError(error);
            }
        } else {
            Dsp_Message(translated("CompPhot locatie niet gedefineerd"), MessageKind::Warning);
        }
        QFile::remove(settings);
        QFile::remove(list);
    }
    return {};
}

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
    if (compphot.isEmpty())
        QDir(target).removeRecursively();
    const QString number = QString::number(dossier.ds2.ds_uinformopdrnr).rightJustified(7, u'0');
    const QString own = QDir(target).filePath(number);
    makeFolder(own);
    int count = 0;
    for (const QString& photo : photos) {
        const QString copy = QDir(own).filePath(QString::number(count + 1).rightJustified(2, u'0') + ".jpg");
        QFile::remove(copy);
        if (count < 99 && QFile::copy(photo, copy))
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
    m_inUse = HeldFile::tryHold(path, HeldFile::Mode::Exclusive);
    if (!m_inUse)
        return false;
    m_header = line;
    replaceFile(path, toWindows1252("INFORMEX STARTUP " + line));
    m_inUsePath = path;
    return true;
}

void tmqinformex::communication_shutdown()
{
    if (!m_inUse)
        return;
    const QString line = " - " + QSysInfo::machineHostName() + " # " + appl.username + " - " + now().toString() +
                         " - " + QCoreApplication::applicationName();
    try {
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
    struct Release {
        tmqinformex& exchange;
        ~Release() { exchange.communication_shutdown(); }
    } release{*this};
    if (!QFileInfo::exists(program) || !QFileInfo::exists(jcl) || !QFileInfo::exists(message)) {
        Dsp_Message(translated("WinFTRF locatie niet gedefineerd"), MessageKind::Error);
        return false;
    }
    const QString answer = settingPath(sysvar.informex_importbestand);
    const QDateTime before = QFileInfo(answer).lastModified();
    bool stillRunning = false;
    try {
        replaceFile(job, readFile(jcl) + readFile(message));
        if (!isFreeToWrite(program)) {
            Dsp_Message(translated("Programa in gebruik : ") + program, MessageKind::Error);
            return false;
        }
        // The program file is held while it runs, so that every workstation sees that it is busy.
        struct Run {
            std::unique_ptr<HeldFile> hold;
            bool finished = false;
            std::exception_ptr failure;
        };
        auto run = std::make_shared<Run>();
        run->hold = HeldFile::tryHold(program, HeldFile::Mode::Shared);
        const auto limit = std::chrono::seconds(std::max(sysvar.informex_wachttijd, 1));
        runInBackground([program, folder, limit] { runProgram(program, {}, limit, folder); },
                        [run](std::exception_ptr failure) {
                            run->failure = failure;
                            run->finished = true;
                            run->hold.reset();
                        });
        std::optional<Progress> progress(std::in_place, translated("Waiting for Informex ..."));
        while (!run->finished) {
            if (!progress->step()) {
                if (confirm(translated("Afsluiten ?"))) {
                    stillRunning = true;
                    break;
                }
                progress.emplace(translated("Waiting for Informex ..."));
            }
            // The answer of the worker comes through the event loop.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            if (!run->finished)
                QThread::msleep(20);
        }
        progress.reset();
        if (run->failure)
            std::rethrow_exception(run->failure);
    } catch (const Error& error) {
        // The message stays, to be sent again.
        reportError(error);
        return false;
    }
    const QFileInfo returned(answer);
    const bool fresh = returned.exists() && (!before.isValid() || returned.lastModified() > before);
    if (!stillRunning)
        QFile::remove(job);
    if (!fresh) {
        if (!stillRunning)
            Dsp_Message(translated("Het platform gaf geen nieuw antwoord"), MessageKind::Warning);
        return false;
    }
    QFile::remove(message);
    return true;
}

qint64 tmqinformex::aanpassen_zendingnummer(std::optional<qint64> number, bool update)
{
    const QString path = inExchange("winform.ini");
    if (!QFileInfo::exists(path))
        return 0;
    QStringList lines = readLines(path);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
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
    if (update && result > 0) {
        replaceFile(inExchange("LOTNUMBR"), QByteArray::number(result));
        replaceFile(path, toWindows1252(lines.join("\r\n") + "\r\n"));
    }
    return result;
}

// The returned data

QString tmqinformex::read(const QString& path, const QString& text)
{
    dataIn.clear();
    QString content = text;
    if (!path.isEmpty()) {
        if (!QFileInfo::exists(path))
            return translated("Bestand bestaat niet : ") + path;
        content = fromWindows1252(readFile(path)) + "\r\n";
        if (!content.contains(QString(QChar(18)) + QChar(19)))
            return translated("Bestand is corrupt");
    } else {
        dataIn.push_back({.type = "S", .lijstnr = 9});
        content += "\r\n";
    }
    bool dropFirst = false;
    for (const QString& line : linesOf(content)) {
        if (line.contains("@HL@")) {
            tmqinformexrecord list{.type = line.mid(4, 1), .lijstnr = line.mid(2, 2).toInt()};
            dropFirst = list.type == "R";
            dataIn.push_back(list);
            continue;
        }
        if (dataIn.empty())
            continue;
        dataIn.back().data += (dropFirst ? line.mid(1) : line) + "\r\n";
        dropFirst = false;
    }
    if (!path.isEmpty())
        transaction([&] { logData({}, "READ", content); });
    return {};
}

const tmqinformexrecord* tmqinformex::getrecord(int number) const
{
    return number >= 1 && number <= int(dataIn.size()) ? &dataIn[size_t(number - 1)] : nullptr;
}

bool tmqinformex::removerecord(int number)
{
    if (!getrecord(number))
        return false;
    dataIn.erase(dataIn.begin() + (number - 1));
    return true;
}

void tmqinformex::decode(bool vin, bool calculation, const QString& path, const QString& dossier, const Value& output)
{
    const QString file = path.isEmpty() ? settingPath(sysvar.informex_importbestand) : path;
    if (!QFileInfo::exists(file)) {
        Dsp_Message(translated("Bestand niet gevonden"), MessageKind::Warning);
        return;
    }
    const QString archive = inDossierFolder("Informex/Receive/" + exchangeStamp());
    makeFolder(archive);
    QFile::copy(file, QDir(archive).filePath(QFileInfo(file).fileName()));
    if (const QString failed = read(file); !failed.isEmpty()) {
        Dsp_Message(failed, MessageKind::Warning);
        return;
    }
    curUpdInf.clear();

    auto isList = [this](size_t at, int number, const QString& type) {
        return at < dataIn.size() && dataIn[at].lijstnr == number && dataIn[at].type == type;
    };
    auto moveChanges = [this] {
        curUpdInf.insert(curUpdInf.end(), curUpdInfDos.begin(), curUpdInfDos.end());
        curUpdInfDos.clear();
    };
    for (size_t at = 0; at < dataIn.size(); ++at) {
        if (isList(at, 9, "S") && isList(at + 1, 9, "R")) {
            const QString calculationList = dataIn[at].data;
            std::optional<size_t> list99;
            for (size_t next = at + 2; next < dataIn.size(); ++next) {
                if (dataIn[next].type == "R" || dataIn[next].lijstnr <= 9)
                    break;
                if (dataIn[next].lijstnr == 99 && dataIn[next].type == "L" && dataIn[next].data.contains("INF504")) {
                    list99 = next;
                    break;
                }
            }
            const QString code = !dossier.isEmpty() ? dossier
                                                    : decodedata(int(at + 2), false, calculationList,
                                                                 list99 ? dataIn[*list99].data : QString(), vin);
            if (code.toLongLong() > 0) {
                dataIn[at].dossier = code;
                dataIn[at + 1].dossier = code;
                if (list99)
                    dataIn[*list99].dossier = code;
            }
            ++at;
            moveChanges();
        } else if (isList(at, 9, "R")) {
            decodedata(int(at + 1), false, {}, {}, vin);
            moveChanges();
        }
    }
    for (int number = 1; number <= int(dataIn.size());) {
        const tmqinformexrecord& list = dataIn[size_t(number - 1)];
        bool remove = list.type == "R";
        if (list.lijstnr == 9 && list.type == "S") {
            const bool printed = output == Value(2) || !sysvar.informex_printberekening || calculation;
            const QString head = list.data.left(9);
            const bool onlyIdentifies = (head.startsWith("INFORMEX") || head.mid(1).startsWith("INFORMEX")) &&
                                        linesOf(list.data, true).size() <= 2;
            remove = !printed || onlyIdentifies;
        }
        if (remove)
            removerecord(number);
        else
            ++number;
    }
    if (vin)
        return;
    try {
        decodefoto(file);
    } catch (const Error& error) {
        reportError(error);
    }
    Events.logWordDocs = true;
    if (informexServices.letters && !Events.events.empty())
        informexServices.letters(Events, *this);
    curUpdInf3 = curUpdInf;
    for (const tmqinformexrecord& list : dataIn)
        printlist(list.data, true);
    if (!dataIn.empty())
        printlist({}, false, true, output);
}

void tmqinformex::raise(const QString& event)
{
    Events.events.push_back({.event = event, .dossier = record.code(), .record = Row(record.ds)});
}

bool tmqinformex::readField(const Row& row, const QString& line, bool isNew, bool confirmation, bool& changedAny)
{
    const Informex definition = row.as<Informex>();
    const QString code = definition.if_informnr.trimmed();
    const QString target = targetOf(definition);
    try {
        const auto [targetRecord, field] = record.field(target);
        if (!field)
            throw Error("Dit veld bestaat niet in het dossier\n" + target);
        const Scope scope = record.scope();
        if (!definition.if_impiff.trimmed().isEmpty() && !Expression::parse(definition.if_impiff).holds(scope))
            return false;
        const Value old = targetRecord->get(*field);
        const Value raw = typedAs(*field, slice(line, definition.if_vanpos, definition.if_totpos));
        if (isEmptyValue(raw) && !definition.if_infupdleeg)
            return false;
        if (record.ds2.ds_wdbesteknr != 0 && !(isEmptyValue(old) && !isEmptyValue(raw)))
            return false;
        targetRecord->set(*field, field->convert(raw));
        if (!definition.if_impfunctie.trimmed().isEmpty()) {
            // "$" stands for the target's name, which is a field of the dossier and nothing else.
            QString function = definition.if_impfunctie;
            function.replace(function.indexOf(u'$'), 1, field->name);
            targetRecord->set(*field, field->convert(Expression::parse(function).evaluate(record.scope())));
        }
        if (definition.if_infrelatie.trimmed() == "J" || definition.if_infrelatie.trimmed() == "T") {
            const QString number = padded(targetRecord->get(*field).toString().trimmed(), 9);
            if (!number.trimmed().isEmpty()) {
                if (const auto relation = find(Relaties::aansluitnr, number)) {
                    targetRecord->set(*field, relation->rl_code);
                    if (!definition.if_infrelatienaam.trimmed().isEmpty())
                        record.set(definition.if_infrelatienaam, relation->rl_naam);
                } else {
                    targetRecord->set(*field, old);
                    curUpdInfDos.push_back({.cur_new = translated("ERROR informexnr niet gevonden : ") + number,
                                            .cur_error = true,
                                            .cur_informex = code});
                    return false;
                }
            }
        }
        const Value now = targetRecord->get(*field);
        if (!isNew && asText(old) != asText(now)) {
            if (!confirmation || isEmptyValue(old)) {
                curUpdInfDos.push_back({.cur_oms = definition.if_oms,
                                        .cur_old = asText(old),
                                        .cur_new = asText(now),
                                        .cur_informex = code});
                changedAny = true;
            } else {
                targetRecord->set(*field, old);
            }
        }
        return true;
    } catch (const Error& error) {
        Dsp_Message(translated("error in expressie : ") + target + '/' + code + "\r\r" + errorText(error),
                    MessageKind::Warning);
        return false;
    }
}

QString tmqinformex::decodedata(int index, bool create, const QString& list9s, const QString& list99, bool vin)
{
    curUpdInfDos.clear();
    const tmqinformexrecord* data = getrecord(index);
    if (!data)
        return {};
    const QString text = data->data, waitingId = data->id;
    bool isNew = true, estimate = false;
    const QString code = decodedatazoekdossier(isNew, text, create, estimate, vin);
    if (code.isEmpty())
        return {};
    dataIn[size_t(index - 1)].dossier = code;
    const DossierRecord before = record;

    std::vector<QString> raised;
    auto raiseLater = [&](const QString& event) { raised.push_back(event); };
    bool confirmation = false;
    if (record.ds2.ds_infwbev) {
        record.ds2.ds_infwbev = false;
        raiseLater("XBV");
        confirmation = true;
    }

    std::vector<Row> importing;
    for (const Informex& definition : definitions())
        if (definition.if_import)
            importing.emplace_back(definition);
    const QStringList lines = linesOf(text, true);
    QString registration, registration2, model, versions;
    bool changedAny = false;
    for (qsizetype at = 0; at < lines.size(); ++at) {
        const int block = blockOf(lines[at]);
        if (vin && !QList<int>{12, 51, 52, 53, 61, 62}.contains(block))
            continue;
        if (block == 12) {
            registration = padded(lines[at], blockWidth);
            if (at + 1 < lines.size() && blockOf(lines[at + 1]) == 13)
                registration2 = padded(lines[at + 1], blockWidth);
        } else if (block == 41) {
            record.ds.ds_woffgn = false;
        } else if (block == 61) {
            model = lines[at].mid(2, 8);
        } else if (block == 62) {
            for (const int from : {3, 25, 47, 69, 91})
                versions += padded(lines[at], blockWidth).mid(from - 1, 2);
        }
        const QString line = joinedLine(lines, at);
        for (const Row& definition : importing)
            if (definition.get("if_blok").integer() == block)
                readField(definition, line, isNew, confirmation, changedAny);
    }
    for (InformexChange& change : curUpdInfDos)
        change.cur_dossier = code;

    Dossiers& ds = record.ds;
    Dossiers2& ds2 = record.ds2;
    if (!estimate) {
        if (!ds.ds_vcontrolediv && !registration.mid(2).trimmed().isEmpty()) {
            ds.ds_vcontrolediv = true;
            const bool second = !registration2.isEmpty() && !registration2.mid(4).trimmed().isEmpty();
            const QString plate =
                second ? slice(registration2, 119, 125).trimmed() : slice(registration, 3, 8).trimmed();
            if (!plate.isEmpty() && plate != "N")
                ds.ds_vplaat = plate;
            ds.ds_vmerkdiv = slice(registration, 9, 28).trimmed();
            ds.ds_vmodeldiv = slice(registration, 29, 42).trimmed();
            if (const QString pvg = slice(registration, 43, 49).trimmed(); !pvg.isEmpty())
                ds.ds_vpvg = pvg;
            if (const int cc = slice(registration, 50, 54).trimmed().toInt())
                ds.ds_vcyclinder = cc;
            if (const int power = slice(registration, 55, 58).trimmed().toInt())
                ds.ds_vvermogen = power;
            if (const QString fuel = slice(registration, 59, 59).trimmed(); !fuel.isEmpty())
                ds.ds_vbrandst = fuel;
            if (const Date first = xCTOD(slice(registration, 60, 65)); !first.isEmpty())
                ds.ds_v1stgb = first;
            if (const Date last = xCTOD(slice(registration, 66, 71)); !last.isEmpty())
                ds.ds_vlaatstegb = last;
        }
        if (ds.ds_atypemodel == "999999" && !model.trimmed().isEmpty()) {
            ds.ds_atypemodel = model.trimmed().left(6);
            ds.ds_auitvoeringen = versions;
        }
    }
    if (!isNew && !confirmation && !estimate) {
        bool otherChange = false;
        for (const InformexChange& change : curUpdInfDos) {
            if (change.cur_error)
                continue;
            if (change.cur_informex == "98") {
                if (!change.cur_new.toLower().startsWith(u'y'))
                    continue;
                raiseLater("XSL");
                ds2.ds_idatupdinf = today();
                if (ds.ds_fkfakinfor == "Y")
                    raiseLater("XFA");
                static const std::map<QString, QString> decisions{
                    {"1", "XPA"}, {"F", "XPF"}, {"X", "XPC"}, {"P", "XPB"}};
                if (const auto decision = decisions.find(ds2.ds_ugwbesl); decision != decisions.end())
                    raiseLater(decision->second);
            } else if (!otherChange) {
                otherChange = true;
                ds2.ds_idatupdinf = today();
                raiseLater("XWZ");
            }
        }
    }
    ds2.ds_uschade = ds2.ds_uonderdelen + ds2.ds_ulonen + ds2.ds_uspuiten - ds2.ds_uaftrsuppl.abs() + ds2.ds_udiverse;
    ds2.ds_arepertorium.clear();
    ds2.ds_usaldotv = ds2.ds_uwaardevoorongev - ds2.ds_uaftrekbaar - ds2.ds_uwrakwaarde + ds2.ds_uoverplaccess +
                      ds2.ds_uvervangaccess + ds2.ds_udiversen;

    const qint64 assignment = ds2.ds_uinformopdrnr;
    bool stored = false;
    QString result = code;
    if (isNew && !create) {
        // It waits to be taken over; a waiting dossier reports no changes.
        Dossiers_wacht waiting;
        waiting.dw_id = drawCode("DWI", 10, [](const QString& id) { return exists(Dossiers_wacht::id, id); });
        waiting.dw_datum = ds.ds_lschadedat;
        waiting.dw_record = text;
        waiting.dw_lnaam = ds.ds_lnaam;
        waiting.dw_lpolis = ds.ds_lpolis;
        waiting.dw_bschlnaam = ds.ds_bschlnaam;
        waiting.dw_vmerk = ds.ds_vmerk;
        waiting.dw_vplaat = ds.ds_vplaat;
        waiting.dw_informopdrnr = assignment;
        waiting.dw_bstexp = ds2.ds_ibstexp;
        waiting.dw_list9s = list9s;
        waiting.dw_list9sok = linesOf(list9s, true).size() > 4;
        waiting.dw_list99l = list99;
        waiting.dw_list99lok = !list99.isEmpty();
        if (!ds.ds_vplaat.isEmpty() && !ds.ds_lschadedat.isEmpty()) {
            QString own, platforms;
            for (const Dossiers& other : Cursor(Dossiers::plaat).range(ds.ds_vplaat)) {
                if (other.ds_lschadedat != ds.ds_lschadedat)
                    continue;
                const auto second = find(Dossiers2::code, other.ds_code);
                if (!second)
                    continue;
                if (second->ds_udateindeexp.isEmpty() && second->ds_uinformopdrnr == 0)
                    own = std::max(own, other.ds_code);
                else if (second->ds_uinformopdrnr != 0)
                    platforms = std::max(platforms, other.ds_code);
            }
            waiting.dw_dossier = !own.isEmpty() ? own : platforms.isEmpty() ? QString() : "#" + platforms;
        }
        curUpdInfDos.clear();
        transaction([&] { insert(waiting); });
        return "-1";
    }

    // One transaction: the dossier, its auxiliary rows, its waiting row and its log. Its events follow the commit.
    std::optional<Lock> lock;
    if (!isNew) {
        lock = Lock::tryTake(before.ds2);
        if (!lock) {
            Dsp_Message(translated("Dossier corrupt : ") + code, MessageKind::Warning);
            return {};
        }
    }
    std::vector<QString> newEvents;
    bool waitingMissing = false;
    try {
        transaction([&] {
            newEvents.clear();
            if (isNew) {
                ds.ds_datc = today();
                ds2.ds_uexpert = sysvar.standaard_expert;
                if (ds2.ds_imunt.isEmpty())
                    ds2.ds_imunt = "E";
                if (ds2.ds_iafgesloten.isEmpty())
                    ds2.ds_iafgesloten = "N";
                ds.ds_fktransit = "N";
                ds.ds_fkfakinfor = "N";
                ds.ds_type = "A";
                ds.ds_fkbtwper = vatRate(ms_btw); // ms_btw is the standard VAT code
                const QString year = QString::number(ds.ds_datc.year()).right(1);
                ds2.ds_idosnrdes = ds.ds_type + year + '/' + code + '/' + ds2.ds_uexpert;
                ds2.ds_idosnrdesinf = ds.ds_type + '/' + year + code + '/' + ds2.ds_uexpert;
                ds.ds_vvoorgaandedossiers = voorgaande_dossiers(ds.ds_vplaat, code);
                newEvents.push_back("XOD");
                if (!ds.ds_lrelatie.isEmpty())
                    if (const auto relation = find(Relaties::code, ds.ds_lrelatie))
                        ds.ds_analyse_dossier = relation->rl_statistiek_ethias;
                insert(ds);
                insert(ds2);
                newEvents.push_back("XND");
            } else {
                if (ds2.ds_iafgesloten == "N" && ds2.ds_isluit == "C")
                    ds2.ds_udateindeexp = {};
                newEvents.push_back("XOD");
                if (before.ds.ds_baanvraag.isEmpty() && !ds.ds_baanvraag.isEmpty())
                    newEvents.push_back("BAV");
                if (before.ds.ds_bbetaling.isEmpty() && !ds.ds_bbetaling.isEmpty())
                    newEvents.push_back("BET");
                if (estimate) {
                    Dossiers2 only = before.ds2;
                    only.ds_wdbesteknr = 0;
                    update(only);
                    curUpdInfDos.clear();
                } else {
                    // The changed fields only: what others changed in the meantime in other fields stays.
                    record.store();
                }
            }
            rewriteCalculation(code, lines, !isNew && !confirmation && !vin);
            if (!waitingId.isEmpty()) {
                if (auto waiting = find(Dossiers_wacht::id, waitingId))
                    remove(*waiting);
                else
                    waitingMissing = true;
            }
            if (!estimate && !confirmation)
                logData(code, "READ", text, assignment);
            if (!list9s.isEmpty())
                logData(code, "LIST 9S", list9s, assignment);
            if (!list99.isEmpty())
                logData(code, "LIST 99L", list99, assignment);
            if (isNew)
                if (auto provisional =
                        Cursor(Dosinf::informex).range(Key(assignment, QString("999999"))).firstRecord()) {
                    provisional->di_dossier = code;
                    update(*provisional);
                }
        });
    } catch (const Error& error) {
        record = before;
        reportError(error);
        return {};
    }
    stored = true;
    if (waitingMissing)
        Dsp_Message(translated("Record uit wachtbestand niet gevonden of ingebruik : ") + waitingId,
                    MessageKind::Warning);
    if (stored) {
        const QString photos = appl.fotos_path.isEmpty() ? inDossierFolder("fotos") : appl.fotos_path;
        movefoto(QDir(photos).filePath("I" + QString::number(assignment)), QDir(photos).filePath("A" + code));
        for (const QString& event : raised)
            raise(event);
        for (const QString& event : newEvents)
            raise(event);
    }
    return result;
}

QString tmqinformex::decodedatazoekdossier(bool& isNew, const QString& text, bool create, bool& estimate, bool vin)
{
    isNew = true;
    const QStringList lines = linesOf(text, true);
    const auto platform = find(Informex::informnr, QString("ZZ"));
    if (!platform) {
        Dsp_Message(translated("Informexnummer (ZZZZ) niet gedefineerd"), MessageKind::Warning);
        return {};
    }
    qsizetype at = 0;
    while (at < lines.size() && blockOf(lines[at]) != platform->if_blok)
        ++at;
    if (at == lines.size()) {
        Dsp_Message(translated("Blok 01 niet gevonden (dossiernummer)"), MessageKind::Warning);
        return {};
    }
    const qint64 number = slice(lines[at], platform->if_vanpos, platform->if_totpos).trimmed().toLongLong();
    const QString kind = lines[at].mid(9, 1);
    auto readDossier = [&](const QString& code) -> QString {
        const auto found = DossierRecord::read(code);
        if (!found) {
            Dsp_Message(translated("Dossier corrupt : ") + code, MessageKind::Warning);
            return {};
        }
        record = *found;
        isNew = false;
        return code;
    };
    if (number != 0) {
        if (const auto second = find(Dossiers2::inform, number))
            return readDossier(second->ds_code);
        if (const auto second = find(Dossiers2::wdbestek, number)) {
            estimate = true;
            return readDossier(second->ds_code);
        }
    }
    const auto expert = find(Informex::informnr, QString("E4"));
    if (!expert) {
        Dsp_Message(translated("Dossiernummer deskundige (E4) niet gedefineerd"), MessageKind::Warning);
        return {};
    }
    qsizetype next = at + 1;
    while (next < lines.size() && blockOf(lines[next]) != expert->if_blok)
        ++next;
    if (next == lines.size()) {
        Dsp_Message(translated("Blok 02 niet gevonden (dossiernummer)"), MessageKind::Warning);
        return {};
    }
    const QString expertNumber = slice(lines[next], expert->if_vanpos, expert->if_totpos).trimmed();
    if (!expertNumber.isEmpty())
        if (const auto second = find(Dossiers2::dosinf, expertNumber);
            second && second->ds_uinformopdrnr == 0 && second->ds_ibstexp == kind)
            return readDossier(second->ds_code);
    QString code;
    if (create) {
        code = drawCode("DSA", 6, [](const QString& taken) { return exists(Dossiers::code, taken); });
    } else if (vin) {
        if (const auto found = DossierRecord::read(expertNumber)) {
            record = *found;
            isNew = false;
            return expertNumber;
        }
        record = DossierRecord::blank();
        return {};
    } else {
        code = "-1";
    }
    record = DossierRecord::blank(create ? code : QString());
    return code;
}

QString tmqinformex::voorgaande_dossiers(const QString& plate, const QString& dossier)
{
    if (plate.trimmed().isEmpty() || plate.toUpper().contains("GEEN"))
        return {};
    QString codes;
    for (const Dossiers& other : Cursor(Dossiers::plaat).range(plate.trimmed()))
        if (other.ds_code != dossier)
            codes += other.ds_code + ' ';
    return codes;
}

// Further messages: a wreck offer (524), a letter (900) and a request for the vehicle data (504 with fixed fields).

void tmqinformex::makeinformexofferte(qint64 dossier, const QString& intermediary, const QString& amount,
                                      const QString& margin, const QString& remark)
{
    const QString digits = amount.trimmed().rightJustified(7, u'0').right(7);
    informex = part("A", "524") + part("K", QString::number(dossier).rightJustified(7, u'0') + ' ') +
               part("05", padded(noAt(intermediary), 9)) + part("06", noAt(digits)) + part("07", noAt(margin)) +
               part("10", noAt(remark).toUpper());
}

QString tmqinformex::makeinformexbericht(const DossierRecord& dossier, const QString& addressee, const QString& text,
                                         int letterCode)
{
    record = dossier;
    if (dossier.ds2.ds_uinformopdrnr == 0)
        return translated("Dossier heeft geen informexnr");
    const QString key = padded(noAt(addressee), 9) + QString::number(letterCode).rightJustified(3, u'0');
    QStringList lines = text.split("\r\n");
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    QString message;
    for (qsizetype at = 0; at < lines.size() && at < 99; ++at) {
        const QString line = noAt(lines[at].left(132)).toUpper();
        const QString number = QString::number(at + 1).rightJustified(2, u'0');
        if (at == 0)
            message += part("A", "900") + "K@" + key + number + '@' +
                       part("17", QString::number(dossier.ds2.ds_uinformopdrnr).rightJustified(7, u'0')) +
                       part("16", "Y") + part("06", "Y") + part("07", line);
        else
            message += "K@" + key + number + '@' + (line.isEmpty() ? QString() : part("07", line));
    }
    informex = message;
    compphot.clear();
    return {};
}

QString tmqinformex::makeinformexvin(const DossierRecord& dossier)
{
    record = dossier;
    if (const QString refused = controleparameters(); !refused.isEmpty())
        return refused;
    QString message;
    if (informex.isEmpty())
        message = "@" + part("H", "INF" + padded(sysvar.infbemiddelaar, 9) + padded(sysvar.infpaswoord.trimmed(), 5) +
                                      padded(sysvar.infgoedknr.trimmed(), 3) + padded(sysvar.informex_stationnr2, 4) +
                                      QString::number(NieuwNummer("VIN")).rightJustified(6, u'0').right(6));
    const QString key = dossier.ds2.ds_uinformopdrnr == 0
                            ? dossier.ds2.ds_ibstexp.left(1) + dossier.code().rightJustified(6, u'0')
                            : QString::number(dossier.ds2.ds_uinformopdrnr).rightJustified(7, u'0');
    message += part("A", "504") + part("K", key + "N") + part("60", noAt(dossier.ds.ds_vchassisnr.trimmed())) +
               "L9@999999@2C@1V@X0@014@";
    const QString path = settingPath(sysvar.infbestand);
    QString name = QFileInfo(path).fileName();
    if (name.isEmpty() || !validFileName(name))
        return translated("Exportbestand : ongeldige bestandsnaam");
    if (QFileInfo::exists(path) && !confirm(translated("Exportbestand bestaat reeds, wenst u het te overschrijven ?")))
        return translated("Bestand bestaat reeds");
    const QByteArray content = inLines(message);
    replaceFile(path, content);
    replaceFile(QDir(QFileInfo(path).absolutePath()).filePath(QFileInfo(path).completeBaseName() + ".xa4"), content);
    return {};
}

// Trial reading and the waiting dossiers.

void tmqinformex::decodesim(const QString& text)
{
    curUpdInfDos.clear();
    record = DossierRecord::blank();
    const QStringList lines = linesOf(text, true);
    std::vector<Informex> importing;
    for (const Informex& definition : definitions())
        if (definition.if_import)
            importing.push_back(definition);
    for (qsizetype at = 0; at < lines.size(); ++at) {
        const int block = blockOf(lines[at]);
        const QString line = joinedLine(lines, at);
        for (const Informex& definition : importing) {
            if (definition.if_blok != block)
                continue;
            const QString code = definition.if_informnr.trimmed();
            const QString target = targetOf(definition);
            try {
                const auto [targetRecord, field] = record.field(target);
                if (!field)
                    throw Error("Dit veld bestaat niet in het dossier\n" + target);
                const Value old = targetRecord->get(*field);
                targetRecord->set(
                    *field, field->convert(typedAs(*field, slice(line, definition.if_vanpos, definition.if_totpos))));
                if (!definition.if_impfunctie.trimmed().isEmpty()) {
                    QString function = definition.if_impfunctie;
                    function.replace(function.indexOf(u'$'), 1, field->name);
                    targetRecord->set(*field, field->convert(Expression::parse(function).evaluate(record.scope())));
                }
                if (definition.if_infrelatie.trimmed() == "J") {
                    const QString number = padded(targetRecord->get(*field).toString().trimmed(), 9);
                    if (const auto relation =
                            number.trimmed().isEmpty() ? std::nullopt : find(Relaties::aansluitnr, number)) {
                        targetRecord->set(*field, relation->rl_code);
                        if (!definition.if_infrelatienaam.trimmed().isEmpty())
                            record.set(definition.if_infrelatienaam, relation->rl_naam);
                    }
                }
                const Value now = targetRecord->get(*field);
                if (!isEmptyValue(now))
                    curUpdInfDos.push_back({.cur_oms = definition.if_oms,
                                            .cur_old = asText(old),
                                            .cur_new = asText(now),
                                            .cur_informex = code});
            } catch (const Error& error) {
                Dsp_Message(translated("error in expressie : ") + target + '/' + code + "\r\r" + errorText(error),
                            MessageKind::Warning);
            }
        }
    }
}

// The lists

void tmqinformex::printlist(const QString& data, bool add, bool directPrint, const Value& output)
{
    int page = printlijst_lijstnr;
    for (QString line : linesOf(data, true)) {
        if (line.startsWith(QChar(12))) {
            ++page;
            line.remove(0, 1);
        }
        curMelkorpLst.push_back({page, line.left(250)});
    }
    if (add) {
        printlijst_lijstnr = page + 1;
        return;
    }
    if (informexServices.printLists)
        informexServices.printLists(curMelkorpLst, output.isNull() ? Value(directPrint) : output);
    curMelkorpLst.clear();
    printlijst_lijstnr = 1;
}

QString tmqinformex::listDossier(int number) const
{
    const tmqinformexrecord* list = getrecord(number);
    return list ? list->dossier : QString();
}

void tmqinformex::addListToPrint(int number)
{
    if (const tmqinformexrecord* list = getrecord(number))
        printlist(list->data, true);
}

QString checkaanmerk(const QString& text)
{
    QString codes;
    for (qsizetype at = 0; at + 1 < text.size(); at += 2) {
        const QString pair = text.mid(at, 2);
        if (pair[0].isDigit() && pair[1].isDigit() && pair.toInt() > 0)
            codes += pair;
    }
    return codes;
}

} // namespace quendral
