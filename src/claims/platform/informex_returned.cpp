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

#include "claims/platform/informex_parts.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

namespace quendral {

using namespace informex_parts;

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
    copyForOwnerAndGroup(file, QDir(archive).filePath(QFileInfo(file).fileName()));
    if (const QString failed = read(file); !failed.isEmpty()) {
        Dsp_Message(failed, MessageKind::Warning);
        return;
    }
    curUpdInf.clear();
    applyReturned([&](int index, const tmqinformexrecord* calculation, const tmqinformexrecord* answer) {
        if (calculation && !dossier.isEmpty())
            return dossier;
        return decodedata(index, false, calculation ? calculation->data : QString(), answer ? answer->data : QString(),
                          vin);
    });
    dropReturned(output == Value(2) || !sysvar.informex_printberekening || calculation);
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

void tmqinformex::applyReturned(const ReturnedData& apply, const std::function<bool(size_t at)>& step)
{
    const auto isList = [this](size_t at, int number, const QString& type) {
        return at < dataIn.size() && dataIn[at].lijstnr == number && dataIn[at].type == type;
    };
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
                if (dataIn[next].type == "R" || dataIn[next].lijstnr <= 9)
                    break;
                if (dataIn[next].lijstnr == 99 && dataIn[next].type == "L" && dataIn[next].data.contains("INF504")) {
                    list99 = next;
                    break;
                }
            }
            const QString code = apply(int(at + 2), &dataIn[at], list99 ? &dataIn[*list99] : nullptr);
            if (code.toLongLong() > 0) {
                dataIn[at].dossier = code;
                dataIn[at + 1].dossier = code;
                if (list99)
                    dataIn[*list99].dossier = code;
            }
            ++at;
            moveChanges();
        } else if (isList(at, 9, "R")) {
            apply(int(at + 1), nullptr, nullptr);
            moveChanges();
        }
    }
}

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

    if (!m_importing) {
        m_importing.emplace();
        for (const Informex& definition : definitions())
            if (definition.if_import)
                m_importing->emplace_back(definition);
    }
    const std::vector<Row>& importing = *m_importing;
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
            // Offers came in: they are no longer asked for. Stored with the dossier, in its transaction.
            if (!isNew)
                record.ds.ds_woffav = false;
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
    if (isNew && !create && !waitingId.isEmpty()) {
        // Read back from its waiting row without being taken over: that row stays the only one.
        curUpdInfDos.clear();
        return "-1";
    }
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
    std::optional<Lock> lock, rowLock;
    if (!isNew) {
        lock = Lock::tryTake(before.ds2);
        if (!lock) {
            Dsp_Message(translated("Dossier corrupt : ") + code, MessageKind::Warning);
            return {};
        }
        // A form elsewhere may hold the dossier's own row: that stays as it is, and the rest is read in.
        if (!estimate && !(rowLock = Lock::tryTake(before.ds))) {
            ds = before.ds;
            logInfo("Claims platform: dossier " + code + " is in use elsewhere; its row in dossiers is left as it was");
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
                } else if (rowLock) {
                    // The changed fields only: what others changed in the meantime in other fields stays.
                    record.store();
                } else {
                    save(ds2);
                }
            }
            for (const QString& event : rewriteCalculation(code, lines,
                                                           {.existed = !isNew,
                                                           .confirmation = confirmation,
                                                           .estimate = estimate,
                                                           .vin = vin,
                                                           .offersValid = ds2.ds_ioffgld}))
                newEvents.push_back(event);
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
        if (!m_photos)
            m_photos = appl.fotos_path.isEmpty() ? inDossierFolder("fotos") : appl.fotos_path;
        const QString& photos = *m_photos;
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
    if (!m_platformNumber)
        m_platformNumber = find(Informex::informnr, QString(), QString("ZZ"));
    const std::optional<Informex>& platform = *m_platformNumber;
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
    auto readDossier = [&](const Dossiers2& second) -> QString {
        const auto found = DossierRecord::read(second);
        if (!found) {
            Dsp_Message(translated("Dossier corrupt : ") + second.ds_code, MessageKind::Warning);
            return {};
        }
        record = *found;
        isNew = false;
        return second.ds_code;
    };
    if (number != 0) {
        if (const auto second = find(Dossiers2::inform, number))
            return readDossier(*second);
        if (const auto second = find(Dossiers2::wdbestek, number)) {
            estimate = true;
            return readDossier(*second);
        }
    }
    const auto expert = find(Informex::informnr, QString(), QString("E4"));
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
            return readDossier(*second);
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

} // namespace quendral
