/*
 * Takes in what the platform returned: splits a file or text into numbered lists, applies the
 * records of list 9, type R, to dossiers and stores the outcome or parks it. Control runs from
 * decode() through read() and applyReturned() to decodedata(), which finds the dossier, fills it
 * by the stored field definitions and ends in storeReturned() or in a waiting row. The steps share
 * `record` (the dossier at hand), `dataIn` (the lists) and `curUpdInfDos` (the changes of one
 * record), so a record must be finished before the next begins. A `Returned` carries the rest of a
 * record's state from step to step.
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
#include "schema/dossiers_wacht.h"
#include "schema/informex.h"
#include "schema/relaties.h"

#include "claims/platform/informex_events.h"
#include "claims/platform/informex_layouts.h"
#include "claims/platform/informex_parts.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

namespace quendral {

using namespace informex_parts;
using namespace informex_layouts;

// The returned data

QString tmqinformex::read(const QString& path, const QString& text)
{
    // The lists of an earlier read go first, so after a refusal `dataIn` is empty rather than
    // stale.
    dataIn.clear();
    QString content = text;
    if (!path.isEmpty()) {
        if (!QFileInfo::exists(path))
            return translated("Bestand bestaat niet : ") + path;
        content = fromWindows1252(readFile(path)) + "\r\n";
        if (!content.contains(QString(QChar(18)) + QChar(19)))
            return translated("Bestand is corrupt");
    } else {
        // Loose text may start without a header line. This calculation list is there to receive
        // such leading lines, which would otherwise be skipped below, and it can pair with a list
        // 9R that follows.
        dataIn.push_back({.type = "S", .lijstnr = 9});
        content += "\r\n";
    }
    bool dropFirst = false;
    for (const QString& line : linesOf(content)) {
        // The marker may stand anywhere in the line, but number and type are cut at fixed places
        // from the line's start: `0109R@HL@` opens list 9 of type R. A number that cannot be read
        // becomes 0.
        if (line.contains("@HL@")) {
            tmqinformexrecord list{.type = line.mid(4, 1), .lijstnr = line.mid(2, 2).toInt()};
            // In a list of type R the first line after the header loses its first character; the
            // lines after it are kept whole.
            dropFirst = list.type == "R";
            dataIn.push_back(list);
            continue;
        }
        // Lines of a file before its first header belong to no list and are passed over.
        if (dataIn.empty())
            continue;
        dataIn.back().data += (dropFirst ? line.mid(1) : line) + "\r\n";
        dropFirst = false;
    }
    // The raw content of a file is logged without a dossier, as none has been looked up yet. Loose
    // text is not logged here.
    if (!path.isEmpty())
        transaction([&] { logData({}, "READ", content); });
    return {};
}

// Numbers count from 1, and one out of range gives null. The pointer leads into `dataIn`, so it
// must not be used after a list is added or removed.
const tmqinformexrecord* tmqinformex::getrecord(int number) const
{
    return number >= 1 && number <= int(dataIn.size()) ? &dataIn[size_t(number - 1)] : nullptr;
}

// Later lists move down one number, so a caller that loops over the numbers must look at the same
// number again after a removal.
bool tmqinformex::removerecord(int number)
{
    if (!getrecord(number))
        return false;
    dataIn.erase(dataIn.begin() + (number - 1));
    return true;
}

// Runs one returned file from start to end: archive, read, apply, drop what is not to be printed,
// photos, letters, print. A missing or refused file ends it with a warning before any dossier is
// touched. With `vin` it stops once the data is applied and the lists are thinned out.
void tmqinformex::decode(bool vin, bool calculation, const QString& path, const QString& dossier, const Value& output)
{
    const QString file = path.isEmpty() ? settingPath(sysvar.informex_importbestand) : path;
    if (!QFileInfo::exists(file)) {
        Dsp_Message(translated("Bestand niet gevonden"), MessageKind::Warning);
        return;
    }
    // The copy is made before reading, so that a file which read() refuses is kept in the archive
    // too.
    const QString archive = inDossierFolder("Informex/Receive/" + exchangeStamp());
    makeFolder(archive);
    copyForOwnerAndGroup(file, QDir(archive).filePath(QFileInfo(file).fileName()));
    if (const QString failed = read(file); !failed.isEmpty()) {
        Dsp_Message(failed, MessageKind::Warning);
        return;
    }
    curUpdInf.clear();
    applyReturned([&](int index, const tmqinformexrecord* calculation, const tmqinformexrecord* answer) {
        // With a dossier given by the caller, a record that comes with a calculation is not
        // applied at all: the code is merely handed back, and applyReturned() puts it on the
        // lists.
        if (calculation && !dossier.isEmpty())
            return dossier;
        return decodedata(index, false, calculation ? calculation->data : QString(), answer ? answer->data : QString(),
                          vin);
    });
    // Calculation lists stay for output 2, when the setting does not have them printed, or when
    // the caller asks for calculations; otherwise they are removed here.
    dropReturned(output == Value(2) || !sysvar.informex_printberekening || calculation);
    if (vin)
        return;
    // An error in the photos is reported and goes no further, so that the letters and the print
    // below still follow.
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
    // The closing call with empty text is made once after all lists, and not at all when none was
    // left to print.
    if (!dataIn.empty())
        printlist({}, false, true, output);
}

// Walks through the lists and hands each record 9R to `apply`, together with the 9S directly
// before it and the platform's answer when there is one. With lists 9S, 9R, 12L and 99L, `apply`
// gets number 2, the first list and, if it contains INF504, the fourth. `step` can end the walk
// before any list by returning false. `apply` gets pointers into `dataIn` and must therefore not
// add or remove lists.
void tmqinformex::applyReturned(const ReturnedData& apply, const std::function<bool(size_t at)>& step)
{
    const auto isList = [this](size_t at, int number, const QString& type) {
        return at < dataIn.size() && dataIn[at].lijstnr == number && dataIn[at].type == type;
    };
    // decodedata() empties `curUpdInfDos` at its start, so the changes of one record have to be
    // moved to the collected list before the next is applied.
    const auto moveChanges = [this] {
        curUpdInf.insert(curUpdInf.end(), curUpdInfDos.begin(), curUpdInfDos.end());
        curUpdInfDos.clear();
    };
    for (size_t at = 0; at < dataIn.size(); ++at) {
        if (step && !step(at))
            break;
        if (isList(at, 9, "S") && isList(at + 1, 9, "R")) {
            // The platform's answer to the message, when it follows before the next record.
            std::optional<size_t> list99;
            for (size_t next = at + 2; next < dataIn.size(); ++next) {
                // Another R list, or any list numbered 9 or lower, begins something new; an answer
                // beyond it belongs to a different record.
                if (dataIn[next].type == "R" || dataIn[next].lijstnr <= 9)
                    break;
                if (dataIn[next].lijstnr == 99 && dataIn[next].type == "L" && dataIn[next].data.contains("INF504")) {
                    list99 = next;
                    break;
                }
            }
            const QString code = apply(int(at + 2), &dataIn[at], list99 ? &dataIn[*list99] : nullptr);
            // Code "-1" of a waiting record and the empty code of a failed one do not pass this
            // test, so the calculation and answer lists then stay without a dossier.
            if (code.toLongLong() > 0) {
                dataIn[at].dossier = code;
                dataIn[at + 1].dossier = code;
                if (list99)
                    dataIn[*list99].dossier = code;
            }
            // Steps over the 9R that was just applied; without this the next turn would apply it
            // again as a record without calculation.
            ++at;
            moveChanges();
        } else if (isList(at, 9, "R")) {
            apply(int(at + 1), nullptr, nullptr);
            moveChanges();
        }
    }
}

// Removes the R lists, which hold data and not text to print, and the calculations that are
// unwanted or say nothing. The number advances only when a list stays, because a removal brings
// the next list to the same number.
void tmqinformex::dropReturned(bool keepCalculations)
{
    for (int number = 1; number <= int(dataIn.size());) {
        const tmqinformexrecord& list = dataIn[size_t(number - 1)];
        bool remove = list.type == "R";
        if (list.lijstnr == 9 && list.type == "S") {
            // A calculation list that only names the platform tells nothing.
            const bool onlyIdentifies = (list.data.startsWith("INFORMEX") || list.data.mid(1).startsWith("INFORMEX")) &&
                                        linesOf(list.data, true).size() <= 2;
            remove = !keepCalculations || onlyIdentifies;
        }
        if (remove)
            removerecord(number);
        else
            ++number;
    }
}

// The event takes its code and row from `record`, so it must be raised while `record` still holds
// the dossier concerned.
void tmqinformex::raise(const QString& event)
{
    Events.events.push_back({.event = event, .dossier = record.code(), .record = Row(record.ds)});
}

/// Reads one field of a definition from the line into the dossier and lists its change; false when it was passed over
/// or refused.
bool tmqinformex::readField(const Informex& definition, const QString& line, Returned& returned)
{
    const QString code = definition.if_informnr.trimmed();
    const QString target = targetOf(definition);
    // An error in one definition becomes a notice, and the caller goes on with the next field; one
    // bad expression does not cost the whole record.
    try {
        const auto [targetRecord, field] = record.field(target);
        if (!field)
            throw Error("Dit veld bestaat niet in het dossier\n" + target);
        // The condition is judged on the dossier as filled so far, so its outcome can depend on
        // fields read from earlier lines or definitions.
        if (!definition.if_impiff.trimmed().isEmpty() && !Expression::parse(definition.if_impiff).holds(record.scope()))
            return false;
        const Value old = targetRecord->get(*field);
        const Value raw = typedAs(*field, slice(line, definition.if_vanpos, definition.if_totpos));
        // An empty value leaves the dossier's own value alone, unless the definition says that
        // empty values overwrite too.
        if (isEmptyValue(raw) && !definition.if_infupdleeg)
            return false;
        // A dossier linked to an estimate only gets its empty fields filled.
        if (record.ds2.ds_wdbesteknr != 0 && !(isEmptyValue(old) && !isEmptyValue(raw)))
            return false;
        // The raw value is stored before the import function runs, because the function reads it
        // from the dossier under the field's name.
        targetRecord->set(*field, field->convert(raw));
        if (!definition.if_impfunctie.trimmed().isEmpty()) {
            // "$" stands for the target's name, which is a field of the dossier and nothing else.
            QString function = definition.if_impfunctie;
            function.replace(function.indexOf(u'$'), 1, field->name);
            targetRecord->set(*field, field->convert(Expression::parse(function).evaluate(record.scope())));
        }
        if (!takeRelation(definition, *targetRecord, *field, old))
            return false;
        const Value now = targetRecord->get(*field);
        // Compared after the import function and the relation have been worked out. A platform
        // number that leads to the relation code already present thus counts as no change. A new
        // dossier has nothing to compare with and lists no changes.
        if (returned.isNew || asText(old) == asText(now))
            return true;
        if (returned.confirmation && !isEmptyValue(old))
            targetRecord->set(*field, old); // a confirmation only fills empty fields
        else
            curUpdInfDos.push_back(
                {.cur_oms = definition.if_oms, .cur_old = asText(old), .cur_new = asText(now), .cur_informex = code});
        return true;
    } catch (const Error& error) {
        returned.notices.push_back(
            {translated("error in expressie : ") + target + '/' + code + "\r\r" + errorText(error),
             MessageKind::Warning});
        return false;
    }
}

// Runs after the field was set and reads the platform's number from it. Definitions flagged other
// than J or T, and empty numbers, pass unchanged. A known number is replaced by the relation's
// code, and its name goes to a second field if the definition names one.
bool tmqinformex::takeRelation(const Informex& definition, Record& target, const Field& field, const Value& old)
{
    const QString flag = definition.if_infrelatie.trimmed();
    if (flag != "J" && flag != "T")
        return true;
    const QString number = padded(target.get(field).toString().trimmed(), 9);
    if (number.trimmed().isEmpty())
        return true;
    if (const auto relation = find(Relaties::aansluitnr, number)) {
        target.set(field, relation->rl_code);
        if (!definition.if_infrelatienaam.trimmed().isEmpty())
            record.set(definition.if_infrelatienaam, relation->rl_naam);
        return true;
    }
    // An unknown number must not stay in a field meant for relation codes, so the old value
    // returns. The entry is marked as an error, which raiseChanges() skips, so that it does not
    // count as a change by the platform.
    target.set(field, old);
    curUpdInfDos.push_back({.cur_new = translated("ERROR informexnr niet gevonden : ") + number,
                            .cur_error = true,
                            .cur_informex = definition.if_informnr.trimmed()});
    return false;
}

// Applies one list, counted from 1. Gives the dossier's code, "-1" for data that waits to be taken
// over, or empty when the list does not exist, no dossier could be determined or storing failed.
QString tmqinformex::decodedata(int index, bool create, const QString& list9s, const QString& list99, bool vin)
{
    curUpdInfDos.clear();
    const tmqinformexrecord* data = getrecord(index);
    if (!data)
        return {};
    Returned returned{.text = data->data,
                      .waitingId = data->id,
                      .list9s = list9s,
                      .list99 = list99,
                      .lines = linesOf(data->data, true),
                      .create = create,
                      .vin = vin};
    QString code = findDossier(returned);
    if (!code.isEmpty()) {
        dataIn[size_t(index - 1)].dossier = code;
        returned.code = code;
        code = applyData(returned);
    }
    // Messages are shown here, after the storing, so that no transaction stays open while the user
    // reads them.
    tell(returned.notices);
    return code;
}

// Fills the dossier that findDossier() left in `record` and chooses between storing and waiting.
// The order matters: totals need the fields read, and changes can be judged only once they are
// listed.
QString tmqinformex::applyData(Returned& returned)
{
    // Taken before the first change below, as this copy serves to see what became filled, to take
    // the locks and to put `record` back after a failure.
    returned.before = record;
    if (record.ds2.ds_infwbev) {
        // The flag marks a dossier that awaits confirmation. Clearing it makes this record the
        // confirmation, which fills empty fields and raises no change events; the next one is
        // treated as an ordinary update.
        record.ds2.ds_infwbev = false;
        returned.raised.push_back(informex_events::confirmed);
        returned.confirmation = true;
    }
    readReturnedLines(returned);
    for (InformexChange& change : curUpdInfDos)
        change.cur_dossier = returned.code;
    if (!returned.estimate)
        takeOverVehicle(returned);
    if (!returned.isNew && !returned.confirmation && !returned.estimate)
        raiseChanges(returned);
    computeTotals(record.ds2);
    if (returned.isNew && !returned.create) {
        // It waits to be taken over, and reports no changes. Read back from its waiting row without being taken
        // over, that row stays the only one.
        curUpdInfDos.clear();
        if (returned.waitingId.isEmpty())
            placeInWaiting(returned);
        return "-1";
    }
    return storeReturned(returned);
}

// Goes through the lines in their order, sets aside what takeOverVehicle() needs and applies the
// import definitions of each line's block.
void tmqinformex::readReturnedLines(Returned& returned)
{
    // The import definitions are collected once and kept as long as the object lives, so
    // definitions altered later are not noticed by it.
    if (!m_importing) {
        m_importing.emplace();
        for (const Informex& definition : definitions())
            if (definition.if_import)
                m_importing->push_back(definition);
    }
    const QStringList& lines = returned.lines;
    for (qsizetype at = 0; at < lines.size(); ++at) {
        const int number = blockOf(lines[at]);
        // An answer about a vehicle may touch the vehicle's blocks alone; other blocks in it are
        // passed over.
        if (returned.vin && std::ranges::find(block::vehicleAnswer, number) == block::vehicleAnswer.end())
            continue;
        // Short lines are padded to the full block width, so that the fixed columns below can be
        // cut from them.
        const QString own = padded(lines[at], blockWidth);
        if (number == block::registration) {
            returned.registration = own;
            // The continuation counts only when it is the very next line.
            if (at + 1 < lines.size() && blockOf(lines[at + 1]) == block::registrationMore)
                returned.registrationMore = padded(lines[at + 1], blockWidth);
        } else if (number == block::wreckOffer) {
            record.ds.ds_woffgn = false;
            // Offers came in: they are no longer asked for. Stored with the dossier, in its transaction.
            if (!returned.isNew)
                record.ds.ds_woffav = false;
        } else if (number == block::modelCode) {
            returned.model = charactersAt(own, informex_layouts::modelCode).trimmed();
        } else if (number == block::versionCodes) {
            for (const int from : versionCodes)
                returned.versions += charactersAt(own, {from, from + 1});
        }
        // The definitions are applied to the joined line, while the branches above cut from the
        // single padded line.
        const QString line = joinedLine(lines, at);
        for (const Informex& definition : *m_importing)
            if (definition.if_blok == number)
                readField(definition, line, returned);
    }
}

// Takes registration and model from the lines set aside, each only while the dossier lacks them:
// the registration until `ds_vcontrolediv` is set, the model while it is still the unknown one. A
// later record therefore does not overwrite them here.
void tmqinformex::takeOverVehicle(const Returned& returned)
{
    Dossiers& ds = record.ds;
    if (!ds.ds_vcontrolediv && !returned.registration.mid(2).trimmed().isEmpty()) {
        ds.ds_vcontrolediv = true;
        const bool more = !returned.registrationMore.mid(registrationMoreData - 1).trimmed().isEmpty();
        // When the continuation holds any data, the plate is taken from there, otherwise from the
        // registration line itself. An empty plate or "N" leaves the dossier's plate as it is.
        const QString plate = more ? charactersAt(returned.registrationMore, plateMore).trimmed()
                                   : charactersAt(returned.registration, ownPlate).trimmed();
        if (!plate.isEmpty() && plate != "N")
            ds.ds_vplaat = plate;
        readColumns(registrationData(), returned.registration, ds);
    }
    if (ds.ds_atypemodel == unknownModel && !returned.model.isEmpty()) {
        ds.ds_atypemodel = returned.model.left(6);
        ds.ds_auitvoeringen = returned.versions;
    }
}

// Turns the listed changes into events, which wait in `returned.raised` until the dossier is
// stored. As only real differences are listed, a dossier that was already closed does not raise
// the closing again.
void tmqinformex::raiseChanges(Returned& returned)
{
    using namespace informex_events;
    static const std::map<QString, QString> reports{
        {"1", reportFirst}, {"F", reportFlatRate}, {"X", reportAbsolute}, {"P", reportTotalLoss}};
    bool otherChange = false;
    for (const InformexChange& change : curUpdInfDos) {
        if (change.cur_error)
            continue;
        // A closing gives its own event, plus one for an invoiced dossier and one for the kind of
        // report. With `ds_ugwbesl` "P" and `ds_fkfakinfor` "Y" that is closed, invoiced and
        // reportTotalLoss. A change to anything not starting with "y" raises nothing.
        if (change.cur_informex == closingCode) {
            if (!change.cur_new.toLower().startsWith(u'y'))
                continue;
            returned.raised.push_back(closed);
            record.ds2.ds_idatupdinf = today();
            if (record.ds.ds_fkfakinfor == "Y")
                returned.raised.push_back(invoiced);
            // The general event is raised once per record, however many other fields changed: the
            // exchange gives false the first time and true from then on.
            if (const auto report = reports.find(record.ds2.ds_ugwbesl); report != reports.end())
                returned.raised.push_back(report->second);
        } else if (!std::exchange(otherChange, true)) {
            record.ds2.ds_idatupdinf = today();
            returned.raised.push_back(changed);
        }
    }
}

// The deduction lowers the damage whichever sign it was delivered with: 1000 parts, 500 wages, 300
// paint, -50 deduction and 20 other give 1770. The second sum starts from the value before the
// accident: 8000 less 250 and 1500, plus 100, 0 and 40, gives 6390.
void tmqinformex::computeTotals(Dossiers2& ds2)
{
    ds2.ds_uschade = ds2.ds_uonderdelen + ds2.ds_ulonen + ds2.ds_uspuiten - ds2.ds_uaftrsuppl.abs() + ds2.ds_udiverse;
    ds2.ds_arepertorium.clear();
    ds2.ds_usaldotv = ds2.ds_uwaardevoorongev - ds2.ds_uaftrekbaar - ds2.ds_uwrakwaarde + ds2.ds_uoverplaccess +
                      ds2.ds_uvervangaccess + ds2.ds_udiversen;
}

namespace {

/// A dossier that may be the same case as a waiting one, by plate and damage date: one of this shop's own without end
/// of expertise or assignment, else one that the platform knows, with "#" in front.
QString likeDossier(const Dossiers& ds)
{
    // Without both plate and damage date there is nothing to compare, and dossiers with an empty
    // plate would all look alike.
    if (ds.ds_vplaat.isEmpty() || ds.ds_lschadedat.isEmpty())
        return {};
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
    // An own dossier goes before one the platform knows: with 012345 and 012399 the result is
    // "012345", and with the latter alone it is "#012399".
    return !own.isEmpty() ? own : platforms.isEmpty() ? QString() : "#" + platforms;
}

} // namespace

// Keeps the raw text with both accompanying lists, so that the whole can be read again when it is
// taken over. The other columns come from the parsed `record`, which is itself not stored.
void tmqinformex::placeInWaiting(const Returned& returned)
{
    const Dossiers& ds = record.ds;
    Dossiers_wacht waiting;
    waiting.dw_id = drawCode("DWI", 10, [](const QString& id) { return exists(Dossiers_wacht::id, id); });
    waiting.dw_datum = ds.ds_lschadedat;
    waiting.dw_record = returned.text;
    waiting.dw_lnaam = ds.ds_lnaam;
    waiting.dw_lpolis = ds.ds_lpolis;
    waiting.dw_bschlnaam = ds.ds_bschlnaam;
    waiting.dw_vmerk = ds.ds_vmerk;
    waiting.dw_vplaat = ds.ds_vplaat;
    waiting.dw_informopdrnr = record.ds2.ds_uinformopdrnr;
    waiting.dw_bstexp = record.ds2.ds_ibstexp;
    waiting.dw_list9s = returned.list9s;
    // A calculation has more lines than the list that only confirms a new assignment.
    waiting.dw_list9sok = linesOf(returned.list9s, true).size() > 4;
    waiting.dw_list99l = returned.list99;
    waiting.dw_list99lok = !returned.list99.isEmpty();
    waiting.dw_dossier = likeDossier(ds);
    transaction([&] { insert(waiting); });
}

// Stores dossier, calculation, waiting row and log in one transaction, so that either all are kept
// or none. Gives the code, or empty after a notice when the second row is held elsewhere or
// storing fails.
QString tmqinformex::storeReturned(Returned& returned)
{
    // The dossier's second row is held while it is stored; a form elsewhere may hold its own row, which then stays
    // as it is while the rest is read in.
    std::optional<Lock> lock;
    if (!returned.isNew) {
        lock = Lock::tryTake(returned.before.ds2);
        if (!lock) {
            returned.notices.push_back({translated("Dossier corrupt : ") + returned.code, MessageKind::Warning});
            return {};
        }
        if (!returned.estimate && !(returned.rowLock = Lock::tryTake(returned.before.ds))) {
            // With the old row back in `record`, storeDossier() finds no difference in it either,
            // so it reports no payment that was not stored.
            record.ds = returned.before.ds;
            logInfo("Claims platform: dossier " + returned.code +
                    " is in use elsewhere; its row in dossiers is left as it was");
        }
    }
    std::vector<QString> events;
    bool waitingMissing = false;
    try {
        transaction([&] {
            events = storeDossier(returned);
            for (const QString& event : rewriteCalculation(returned.code, returned.lines,
                                                           {.existed = !returned.isNew,
                                                           .confirmation = returned.confirmation,
                                                           .estimate = returned.estimate,
                                                           .vin = returned.vin,
                                                           .offersValid = record.ds2.ds_ioffgld}))
                events.push_back(event);
            // A waiting row that is gone does not undo the storing; it leads to a notice
            // afterwards.
            waitingMissing = !removeWaiting(returned.waitingId);
            logReturned(returned);
        });
    } catch (const Error& error) {
        // The transaction has been rolled back, so `record` must return to the old state as well.
        // Leaving here also keeps the events from being raised.
        record = returned.before;
        returned.notices.push_back(failureNotice(error));
        return {};
    }
    if (waitingMissing)
        returned.notices.push_back(
            {translated("Record uit wachtbestand niet gevonden of ingebruik : ") + returned.waitingId,
             MessageKind::Warning});
    // Done after the transaction, since moved photos would not come back with a rollback. For
    // assignment 4711 and dossier 012345 the names are I4711 and A012345.
    movefoto(QDir(photos()).filePath("I" + QString::number(record.ds2.ds_uinformopdrnr)),
             QDir(photos()).filePath("A" + returned.code));
    for (const QString& event : returned.raised)
        raise(event);
    for (const QString& event : events)
        raise(event);
    return returned.code;
}

// Writes the dossier's rows and gives the events that follow from it; storeReturned() calls it
// inside its transaction and raises them later. A new dossier gets both rows inserted, an existing
// one is written as far as its kind and the locks allow.
std::vector<QString> tmqinformex::storeDossier(const Returned& returned)
{
    using namespace informex_events;
    Dossiers& ds = record.ds;
    Dossiers2& ds2 = record.ds2;
    if (returned.isNew) {
        fillNewDossier(returned.code);
        insert(ds);
        insert(ds2);
        return {assignment, newAssignment};
    }
    std::vector<QString> events{assignment};
    if (ds2.ds_iafgesloten == "N" && ds2.ds_isluit == "C")
        ds2.ds_udateindeexp = {}; // sent to be closed, and not closed by the platform
    // The copy from before the reading shows whether the field was filled by this very record, so
    // the event does not return with each later one.
    if (returned.before.ds.ds_baanvraag.isEmpty() && !ds.ds_baanvraag.isEmpty())
        events.push_back(wreckPaymentAsked);
    if (returned.before.ds.ds_bbetaling.isEmpty() && !ds.ds_bbetaling.isEmpty())
        events.push_back(wreckPaid);
    if (returned.estimate) {
        // Of an estimate only the calculation is read; it is no longer waited for.
        Dossiers2 only = returned.before.ds2;
        only.ds_wdbesteknr = 0;
        update(only);
        // These changes were not stored and must not appear in the change list.
        curUpdInfDos.clear();
    } else if (returned.rowLock) {
        // The changed fields only: what others changed in the meantime in other fields stays.
        record.store();
    } else {
        // The first row is in use elsewhere, so just the second, whose lock is held, is written.
        save(ds2);
    }
    return events;
}

// Must run after the lines are read: currency and closing state get a default only where the
// platform left them empty, and the plate and the relation are needed below. The remaining fields
// are set whatever was read.
void tmqinformex::fillNewDossier(const QString& code)
{
    Dossiers& ds = record.ds;
    Dossiers2& ds2 = record.ds2;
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
    // One digit of the year goes into the numbers. In 2024, code 012345 with expert 7 gives
    // "A4/012345/7" and "A/4012345/7", so the type must be set before this.
    const QString year = QString::number(ds.ds_datc.year()).right(1);
    ds2.ds_idosnrdes = ds.ds_type + year + '/' + code + '/' + ds2.ds_uexpert;
    ds2.ds_idosnrdesinf = ds.ds_type + '/' + year + code + '/' + ds2.ds_uexpert;
    ds.ds_vvoorgaandedossiers = voorgaande_dossiers(ds.ds_vplaat, code);
    if (!ds.ds_lrelatie.isEmpty())
        if (const auto relation = find(Relaties::code, ds.ds_lrelatie))
            ds.ds_analyse_dossier = relation->rl_statistiek_ethias;
}

// An empty id means that the data did not come from a waiting row, and counts as success. False
// means that the row was not found.
bool tmqinformex::removeWaiting(const QString& id)
{
    if (id.isEmpty())
        return true;
    auto waiting = find(Dossiers_wacht::id, id);
    if (waiting)
        remove(*waiting);
    return bool(waiting);
}

// Part of the storing transaction, so a rollback takes these entries along. The text of an
// estimate or a confirmation is not logged, but the lists that came with it are.
void tmqinformex::logReturned(const Returned& returned)
{
    const qint64 assignment = record.ds2.ds_uinformopdrnr;
    if (!returned.estimate && !returned.confirmation)
        logData(returned.code, "READ", returned.text, assignment);
    if (!returned.list9s.isEmpty())
        logData(returned.code, "LIST 9S", returned.list9s, assignment);
    if (!returned.list99.isEmpty())
        logData(returned.code, "LIST 99L", returned.list99, assignment);
    // A calculation that was logged before its dossier existed is given it.
    if (returned.isNew)
        if (auto provisional = Cursor(Dosinf::informex).range(Key(assignment, QString("999999"))).firstRecord()) {
            provisional->di_dossier = returned.code;
            update(*provisional);
        }
}

// Determined at first use and then kept, so a photo path that changes later has no effect on this
// object.
const QString& tmqinformex::photos()
{
    if (!m_photos)
        m_photos = appl.fotos_path.isEmpty() ? inDossierFolder("fotos") : appl.fotos_path;
    return *m_photos;
}

// Does the search alone: nothing is stored, but the dossier found, or a blank one, is left in
// `record`, and with `create` a new code is drawn. `estimate` goes in as well as out: the search
// can set it but does not reset it.
QString tmqinformex::decodedatazoekdossier(bool& isNew, const QString& text, bool create, bool& estimate, bool vin)
{
    Returned returned{.lines = linesOf(text, true), .create = create, .vin = vin, .estimate = estimate};
    const QString code = findDossier(returned);
    isNew = returned.isNew;
    estimate = returned.estimate;
    tell(returned.notices);
    return code;
}

namespace {

// Gives the number of lines when the block does not occur, which callers must test before they use
// the result as an index.
qsizetype lineOfBlock(const QStringList& lines, int block, qsizetype from)
{
    while (from < lines.size() && blockOf(lines[from]) != block)
        ++from;
    return from;
}

} // namespace

// Searches from sure to less sure: the platform's number as assignment, the same number as
// estimate, then the expert's own number, and at last a new dossier. Empty means refused, with a
// notice in `returned`.
QString tmqinformex::findDossier(Returned& returned)
{
    // Holds until readDossier() or newDossier() finds an existing dossier and sets it to false.
    returned.isNew = true;
    const auto refused = [&](const QString& text) {
        returned.notices.push_back({text, MessageKind::Warning});
        return QString();
    };
    const QStringList& lines = returned.lines;
    // The outer optional tells whether the definition was looked up, the inner one whether it
    // exists, so a missing definition is not searched again for each record.
    if (!m_platformNumber)
        m_platformNumber = find(Informex::informnr, QString(), QString("ZZ"));
    const std::optional<Informex>& platform = *m_platformNumber;
    if (!platform)
        return refused(translated("Informexnummer (ZZZZ) niet gedefineerd"));
    const qsizetype at = lineOfBlock(lines, platform->if_blok, 0);
    if (at == lines.size())
        return refused(translated("Blok 01 niet gevonden (dossiernummer)"));
    const qint64 number = slice(lines[at], platform->if_vanpos, platform->if_totpos).trimmed().toLongLong();
    // A blank or unreadable number also becomes 0 and goes straight to the search by the expert's
    // number.
    if (number != 0) {
        if (const auto second = find(Dossiers2::inform, number))
            return readDossier(*second, returned);
        if (const auto second = find(Dossiers2::wdbestek, number)) {
            returned.estimate = true;
            return readDossier(*second, returned);
        }
    }
    const auto expert = find(Informex::informnr, QString(), QString("E4"));
    if (!expert)
        return refused(translated("Dossiernummer deskundige (E4) niet gedefineerd"));
    // The search starts below the line with the platform's number, so a block that stands before
    // it is not found.
    const qsizetype next = lineOfBlock(lines, expert->if_blok, at + 1);
    if (next == lines.size())
        return refused(translated("Blok 02 niet gevonden (dossiernummer)"));
    const QString expertNumber = slice(lines[next], expert->if_vanpos, expert->if_totpos).trimmed();
    // A dossier that the platform knows already is another expert's report, not this one.
    if (!expertNumber.isEmpty())
        if (const auto second = find(Dossiers2::dosinf, expertNumber);
            second && second->ds_uinformopdrnr == 0 && second->ds_ibstexp == slice(lines[at], kindAt, kindAt))
            return readDossier(*second, returned);
    return newDossier(expertNumber, returned);
}

// Loads the dossier that belongs to a second row. If that fails, `record` keeps what it held and
// the empty code stops the handling of this data.
QString tmqinformex::readDossier(const Dossiers2& second, Returned& returned)
{
    const auto found = DossierRecord::read(second);
    if (!found) {
        returned.notices.push_back({translated("Dossier corrupt : ") + second.ds_code, MessageKind::Warning});
        return {};
    }
    record = *found;
    returned.isNew = false;
    return second.ds_code;
}

// Each way out replaces `record`, so that no fields of the previous dossier get into this one.
// `create` goes before `vin`: a code is then drawn even for a vehicle's answer.
QString tmqinformex::newDossier(const QString& expertNumber, Returned& returned)
{
    if (returned.create) {
        const QString code = drawCode("DSA", 6, [](const QString& taken) { return exists(Dossiers::code, taken); });
        record = DossierRecord::blank(code);
        return code;
    }
    if (returned.vin) {
        // The answer to a request for a vehicle's data names the dossier by its code.
        if (const auto found = DossierRecord::read(expertNumber)) {
            record = *found;
            returned.isNew = false;
            return expertNumber;
        }
        // An answer that names no known dossier has nowhere to go. The empty code makes
        // decodedata() stop without applying or parking it.
        record = DossierRecord::blank();
        return {};
    }
    // It waits to be taken over.
    record = DossierRecord::blank();
    // Not empty, so decodedata() goes on to read the data into the blank record, and applyData()
    // then parks it.
    return "-1";
}

// Lists the other dossiers with the same plate, each code followed by a space, as in "012345
// 012377 ". An empty plate, or one with "GEEN" in it in any case, gives nothing, as it identifies
// no vehicle.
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

} // namespace quendral
