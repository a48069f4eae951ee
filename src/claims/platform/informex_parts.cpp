/*
 * Turns dossier values into message parts and returned lines into values and rows, and runs the
 * external program that exchanges them. On the way out, the message definitions are evaluated
 * against a scope and their results made sendable and joined as parts. On the way back, lines are
 * recognised by the block number in front, joined with the line after them, cut by position and
 * converted, or read through the column layouts into the calculation, damage and offer tables.
 * Definitions whose expression fails are reported and passed over, so the rest still goes through.
 */
#include "claims/platform/informex_parts.h"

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
#include "platform/base/log.h"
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
#include "schema/dosschadegv.h"
#include "schema/dossiers_wacht.h"
#include "schema/informex.h"
#include "schema/relaties.h"
#include "schema/wrakopk.h"

#include "claims/platform/informex_events.h"
#include "claims/platform/informex_layouts.h"
#include "platform/base/os/held_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>
namespace quendral::informex_parts {

using informex_layouts::charactersAt;

// The raw error text goes to the log and the wording for the user into the notice, which is only
// returned here; `tell` shows such notices.
Notice failureNotice(const Error& error)
{
    logError(QString::fromUtf8(error.what()));
    return {errorText(error), MessageKind::Error};
}

void tell(const std::vector<Notice>& notices)
{
    for (const Notice& notice : notices)
        Dsp_Message(notice.text, notice.kind);
}

// Cuts as well as fills, so the result has exactly the given width: at width 3, "7" becomes "7"
// and two blanks, and "12345" becomes "123".
QString padded(const QString& text, int width)
{
    return text.left(width).leftJustified(width, u' ');
}

/// The path that a setting names, matched with what exists in any letter case.
QString settingPath(const QString& setting)
{
    // A blank setting stays an empty path instead of resolving to the program's folder, so a
    // caller can notice that no file is set.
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
std::vector<Informex> definitions(const QString& package)
{
    // The table is read again on each call, so a caller that needs the definitions for many lines
    // does well to keep the result.
    std::vector<Informex> all;
    for (const Informex& definition : Cursor(Informex::pakket).range(Key(package)))
        all.push_back(definition);
    return all;
}

// Gives the parts one after another in the order of the definitions. A blank condition counts as
// met.
QString fieldParts(const QString& package, const Scope& scope)
{
    QString parts;
    for (const Informex& definition : definitions(package)) {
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
        // An empty value is sent only where the definition asks for it: a zero under code "12"
        // then goes out as "12@@".
        if (isEmptyValue(value) && !definition.if_doorsturenleeg)
            continue;
        QString text = value.type() == ValueType::Logical ? QString(value.logical() ? "Y" : "N") : sendable(value);
        // Cut after conversion, so the limit counts the characters really sent; 0 means no limit.
        if (definition.if_maxlen > 0)
            text = text.left(definition.if_maxlen);
        parts += part(definition.if_informnr.trimmed(), text);
    }
    return parts;
}

// True when the message may go on. Empty mandatory fields end it at once, without asking about the
// others; empty fields that only call for a warning leave the choice to the user.
bool checkFields(const QString& package, const Scope& scope, const QString& heading)
{
    QString mandatory, warned;
    for (const Informex& definition : definitions(package)) {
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
    const QString head = heading + "\r\n\r\n";
    if (!mandatory.isEmpty()) {
        Dsp_Message(head + translated("Volgende verplichte velden zijn niet ingevuld : ") + "\r\n\r\n" + mandatory,
                    MessageKind::Warning);
        return false;
    }
    if (!warned.isEmpty())
        return confirm(head + translated("Volgende velden zijn niet ingevuld, wenst u door te gaan : ") + "\r\n\r\n" +
                       warned);
    return true;
}

/// What a value is sent as: text folded to plain upper case with "^" for "@", numbers plain, dates DDMMYY, logicals
/// Y or N. Empty for an empty value.
QString sendable(const Value& value)
{
    switch (value.type()) {
    case ValueType::Number: return value.number().isZero() ? QString() : xSTR(value.number());
    case ValueType::Date: return value.date().isEmpty() ? QString() : xDate(value.date(), DateLayout::DDMMYY);
    case ValueType::Logical: return value.logical() ? "Y" : "N";
    // The "@" is replaced after the folding, so the text cannot end its own part early: "a@b" is
    // sent as "A^B".
    default: return clearText(value.toString(), LetterCase::Upper).replace(u'@', u'^').trimmed().toUpper();
    }
}

bool isEmptyValue(const Value& value)
{
    // Text of blanks only counts as empty too, though it has a length.
    return value.isNull() || value.isEmpty() || (value.type() == ValueType::Text && value.text().trimmed().isEmpty());
}

/// A value as a part may hold it: "@" would end the part.
QString noAt(const QString& value)
{
    // One character for one, so a value keeps its width whether it is cut before or after this.
    return QString(value).replace(u'@', u'^');
}

// `part("A", "524")` gives "A@524@". The value is taken as it is, so free text has to pass through
// `noAt` or `sendable` first.
QString part(const QString& code, const QString& value)
{
    return code + u'@' + value + u'@';
}

/// The text in lines of 80 characters, each full one followed by CR LF.
QByteArray inLines(const QString& text)
{
    QByteArray lines;
    // Lines are cut by length alone and may break inside a part. A text of 170 characters gets two
    // CR LFs; one of 160 gets a single one, between its lines, and none at the end.
    for (qsizetype at = 0; at < text.size(); at += 80) {
        lines += toWindows1252(text.mid(at, 80));
        if (at + 80 < text.size())
            lines += "\r\n";
    }
    return lines;
}

/// The lines of a text that end in CR LF; a rest without one is passed over unless `lastToo`.
QStringList linesOf(const QString& text, bool lastToo)
{
    // A split gives at least one element, so `last()` is valid even for an empty text. "a", CR LF,
    // "b" gives only "a" without `lastToo` and both with it; a text that ends in CR LF gives the
    // same lines either way.
    QStringList lines = text.split("\r\n");
    if (!lastToo || lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

int blockOf(const QString& line)
{
    // Text that is no number gives 0, which none of the layouts' blocks has, so
    // `rewriteCalculation` passes such a line over.
    return line.left(2).trimmed().toInt();
}

/// The line as the decoder reads it: filled to 132, then the next line without its block number when that has the
/// next block, so that a value may run on.
QString joinedLine(const QStringList& lines, qsizetype index)
{
    // The result is twice `blockWidth` long in both cases, so later positions can be cut without a
    // length check. Block 12 followed by 13 is joined, with the third character of the second line
    // right after the first line's width; 12 followed by 14 is filled with blanks.
    QString line = padded(lines[index], blockWidth);
    if (index + 1 < lines.size() && blockOf(lines[index + 1]) == blockOf(lines[index]) + 1)
        return line + padded(lines[index + 1].mid(2), blockWidth);
    return line + QString(blockWidth, u' ');
}

/// Positions count from 1 and include the last.
QString slice(const QString& line, int from, int to)
{
    // From 3 to 5 of "ABCDEFG" gives "CDE"; a start below 1 or an end before the start gives
    // nothing.
    return from < 1 || to < from ? QString() : line.mid(from - 1, to - from + 1);
}

// The sign stands behind the digits: "125.50-" gives -125.50. It is taken off before the
// conversion, along with blanks between it and the digits.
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
    // Text comes back uncut, with the blanks of its columns; a logical is true for a value
    // starting with Y or J in either case.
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
    // Lower case and trimmed, for showing old and new values rather than for storing them.
    default: return value.toString().trimmed().toLower();
    }
}

/// The field that an import target names: one field name, with or without a point in front.
QString targetOf(const Informex& definition)
{
    // Without an import field of its own, a definition is read back into the field that its export
    // expression names.
    const QString target = definition.if_impveld.trimmed().isEmpty() ? definition.if_expr : definition.if_impveld;
    return target.trimmed();
}

void logData(const QString& dossier, const QString& type, const QString& data, qint64 assignment)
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

namespace {

std::optional<Relaties> relationOf(const QString& number)
{
    // Relations are looked up by the number filled to nine characters, so a short one from a
    // block's columns has to be filled first. A blank number finds no relation.
    return number.trimmed().isEmpty() ? std::nullopt : find(Relaties::aansluitnr, padded(number.trimmed(), 9));
}

void addEarlierDamage(const QString& code, const QString& line)
{
    // Counts on the layout giving at least one entry for the line, since the first is taken
    // without a test.
    Dosschadegv damage = readEntries(informex_layouts::earlierDamage(), line).front();
    damage.sg_dossier = code;
    damage.sg_det = newDetail(*Dosschadegv::code, Key(code));
    if (const auto principal = relationOf(charactersAt(line, informex_layouts::principalNumber))) {
        damage.sg_lrelatie = principal->rl_code;
        damage.sg_lnaam = principal->rl_naam;
    }
    insert(damage);
}

/// Stores the wreck offer of a line, in the place of the one of its number; true when it is a new offer.
bool storeOffer(const QString& code, const QString& line, bool valid)
{
    const auto& layout = informex_layouts::wreckOffer();
    // Looked up by the offer number in the layout's first column before the line is read in, so
    // that a known offer is updated and keeps its detail number.
    auto offer = find(Wrakopk::dosinf, code, charactersAt(line, layout.columns.front().at).trimmed());
    const bool added = !offer;
    if (added) {
        offer.emplace();
        offer->ok_dossier = code;
        offer->ok_det = newDetail(*Wrakopk::code, Key(code));
    }
    readColumns(layout.columns, line, *offer);
    const auto bidder = relationOf(offer->ok_informnr);
    // An unknown bidder clears the relation, so that an updated offer does not keep the one of an
    // earlier bidder.
    offer->ok_relatie = bidder ? bidder->rl_code : QString();
    offer->ok_geldig = valid;
    save(*offer);
    return added;
}

// Serves the three operation and code tables, whose rows share the names of their dossier and
// detail fields. Each row is inserted before the next detail number is asked for, so that the
// number can take it into account.
template <class Rec>
void addEntries(const informex_layouts::Layout<Rec>& layout, const QString& code, const QString& line)
{
    for (Rec& row : readEntries(layout, line)) {
        row.au_dossier = code;
        row.au_det = newDetail(*Rec::code, Key(code));
        insert(row);
    }
}

} // namespace

// Stores the calculation, earlier damage and wreck offers of a returned record and gives the
// events to report. Old rows go before the first line is read; otherwise operations sent again
// would stand there twice. A confirmation removes nothing and adds to what is there.
std::vector<QString> rewriteCalculation(const QString& code, const QStringList& lines, const ReturnedCase& returned)
{
    using namespace informex_layouts;
    if (returned.existed && !returned.confirmation) {
        // The platform sends the whole calculation and history again.
        if (!returned.vin) {
            // An answer with vehicle data leaves the stored calculation alone.
            removeAll(Cursor(Dosauxgb::code).range(Key(code)));
            removeAll(Cursor(Dosauxns::code).range(Key(code)));
            removeAll(Cursor(Dosauxst::code).range(Key(code)));
        }
        // An estimate keeps the stored damage history, and its damage lines are skipped below, so
        // the history does not double.
        if (!returned.estimate)
            removeAll(Cursor(Dosschadegv::code).range(Key(code)));
    }
    std::vector<QString> events;
    bool firstDamage = true, firstOffer = true;
    for (qsizetype at = 0; at < lines.size(); ++at) {
        // This pass joins the next line whatever its block, without filling it.
        const QString line = padded(lines[at], blockWidth) + (at + 1 < lines.size() ? lines[at + 1].mid(2) : QString());
        switch (blockOf(lines[at])) {
        case block::earlierDamage:
            if (returned.estimate)
                break;
            addEarlierDamage(code, line);
            // Many damage lines give a single event.
            if (std::exchange(firstDamage, false))
                events.push_back(informex_events::earlierDamage);
            break;
        case block::wreckOffer:
            // `storeOffer` stands first in the condition so that it runs for each offer line;
            // behind `firstOffer` it would be skipped after the first one.
            if (storeOffer(code, line, returned.offersValid) && firstOffer)
                events.push_back(informex_events::wreckOffers);
            firstOffer = false;
            break;
        case block::globalCodes: addEntries(globalCodes(), code, line); break;
        case block::nonStandard: addEntries(nonStandardOperations(), code, line); break;
        case block::standard: addEntries(standardOperations(), code, line); break;
        default: break;
        }
    }
    return events;
}

/// Copies a folder into another, replacing same-named files, then empties and removes it.
void copyInto(const QString& from, const QString& to)
{
    // Made before the entries are walked, since files and subfolders are put into it. The source
    // is only read, and files that exist only in the target stay.
    makeFolder(to);
    const QDir source(from);
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir()) {
            copyInto(entry.filePath(), target);
        } else {
            // An older file of the same name is taken away first. Whether that worked is not
            // looked at; the copy's own result decides, and a failure stops the rest with an error
            // while files already copied stay.
            QFile::remove(target);
            if (!copyForOwnerAndGroup(entry.filePath(), target))
                throw FileError(target, "Het bestand kan niet gekopieerd worden");
        }
    }
}

// Runs the program in the background while the user interface stays alive. True when it finished,
// false when the user gave up waiting; an error of the run is thrown again here.
bool waitForProgram(const QString& program, const QStringList& arguments, const QString& folder, const QString& held)
{
    struct Run {
        std::unique_ptr<HeldFile> hold;
        bool finished = false;
        std::exception_ptr failure;
    };
    // Shared with the completion callback, which may come after this function has returned because
    // the user gave up. The held file thus stays held until the program is done, not just until
    // the waiting ends.
    auto run = std::make_shared<Run>();
    if (!held.isEmpty())
        run->hold = HeldFile::tryHold(held, HeldFile::Mode::Shared);
    // A setting of zero or less still gives the program one second.
    const auto limit = std::chrono::seconds(std::max(sysvar.informex_wachttijd, 1));
    // The worker gets copies of its arguments, since it can outlast this call and the caller's
    // strings.
    runInBackground([program, arguments, folder, limit] { runProgram(program, arguments, limit, folder); },
                    [run](std::exception_ptr failure) {
                        run->failure = failure;
                        run->finished = true;
                        run->hold.reset();
                    });
    bool abandoned = false;
    std::optional<Progress> progress(std::in_place, translated("Waiting for Informex ..."));
    while (!run->finished) {
        // A step that returns false asks whether to stop. When the user goes on waiting, a new
        // progress display replaces the old one, which is why it is held in an optional.
        if (!progress->step()) {
            if (confirm(translated("Afsluiten ?"))) {
                abandoned = true;
                break;
            }
            progress.emplace(translated("Waiting for Informex ..."));
        }
        // The answer of the worker comes through the event loop.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // A short pause keeps the loop from taking a whole processor; it is left out once the
        // answer is in.
        if (!run->finished)
            QThread::msleep(20);
    }
    // The progress display goes before an error is thrown on, so it is not left standing behind
    // the report. After giving up, `failure` is still empty, and a later one stays unreported.
    progress.reset();
    if (run->failure)
        std::rethrow_exception(run->failure);
    return !abandoned;
}

} // namespace quendral::informex_parts
