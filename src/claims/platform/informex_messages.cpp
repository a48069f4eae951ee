/*
 * Builds messages to the platform as runs of parts, tries out a returned record on a blank dossier
 * and gathers lists into pages for printing. The offer and the letter are left in `informex`,
 * while the request for vehicle data is written straight to the export file and looks at
 * `informex` only to decide on a header. Where a method returns text as its outcome, a refusal is
 * a translated reason and an empty string means it went through. The trial reading replaces
 * `record` and `curUpdInfDos`; list pages pile up in `curMelkorpLst` until a call prints them.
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

#include "claims/platform/informex_parts.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

namespace quendral {

using namespace informex_parts;

// Further messages: a wreck offer (524), a letter (900) and a request for the vehicle data (504 with fixed fields).

void tmqinformex::makeinformexofferte(qint64 dossier, const QString& intermediary, const QString& amount,
                                      const QString& margin, const QString& remark)
{
    // Exactly seven characters: "1250" becomes "0001250", and of a longer amount only the last
    // seven stay.
    const QString digits = amount.trimmed().rightJustified(7, u'0').right(7);
    informex = part("A", "524") + part("K", QString::number(dossier).rightJustified(7, u'0') + ' ') +
               part("05", padded(noAt(intermediary), 9)) + part("06", noAt(digits)) + part("07", noAt(margin)) +
               part("10", noAt(remark).toUpper());
}

// `record` is replaced before the check, so a refusal leaves this dossier in it but `informex` as
// it was.
QString tmqinformex::makeinformexbericht(const DossierRecord& dossier, const QString& addressee, const QString& text,
                                         int letterCode)
{
    record = dossier;
    if (dossier.ds2.ds_uinformopdrnr == 0)
        return translated("Dossier heeft geen informexnr");
    // Nine columns of addressee and three of letter code; each line adds its own two-digit number.
    // Addressee "1234", code 7 and the second line give "1234     00702".
    const QString key = padded(noAt(addressee), 9) + QString::number(letterCode).rightJustified(3, u'0');
    QStringList lines = text.split("\r\n");
    // A text that ends in CR LF splits into one empty line too many. An empty text keeps its
    // single line, so the header parts are still sent.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    QString message;
    // The line number has two digits, so lines after the 99th are left out.
    for (qsizetype at = 0; at < lines.size() && at < 99; ++at) {
        const QString line = noAt(lines[at].left(132)).toUpper();
        const QString number = QString::number(at + 1).rightJustified(2, u'0');
        // Only the first line carries the header parts. A later empty line sends its key alone,
        // which keeps the numbering in step with the text.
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
    // The header opens a new transmission, so it is left out when `informex` already holds text.
    // The new number is cut to its last six digits: 1234567 gives "234567".
    if (informex.isEmpty())
        message = "@" + part("H", "INF" + padded(sysvar.infbemiddelaar, 9) + padded(sysvar.infpaswoord.trimmed(), 5) +
                                      padded(sysvar.infgoedknr.trimmed(), 3) + padded(sysvar.informex_stationnr2, 4) +
                                      QString::number(NieuwNummer("VIN")).rightJustified(6, u'0').right(6));
    // Without an assignment number the key is a letter and the dossier code filled to six, such as
    // "A000123"; with one it is the number filled to seven, such as "0004512".
    const QString key = dossier.ds2.ds_uinformopdrnr == 0
                            ? dossier.ds2.ds_ibstexp.left(1) + dossier.code().rightJustified(6, u'0')
                            : QString::number(dossier.ds2.ds_uinformopdrnr).rightJustified(7, u'0');
    message += part("A", "504") + part("K", key + "N") + part("60", noAt(dossier.ds.ds_vchassisnr.trimmed())) +
               "L9@999999@2C@1V@X0@014@";
    // The name is checked, and overwriting confirmed, before anything is written. A blank setting
    // gives an empty name and is refused here.
    const QString path = settingPath(sysvar.infbestand);
    QString name = QFileInfo(path).fileName();
    if (name.isEmpty() || !validFileName(name))
        return translated("Exportbestand : ongeldige bestandsnaam");
    if (QFileInfo::exists(path) && !confirm(translated("Exportbestand bestaat reeds, wenst u het te overschrijven ?")))
        return translated("Bestand bestaat reeds");
    const QByteArray content = inLines(message);
    replaceFile(path, content);
    // The same content goes beside the export file under its base name: "export.txt" gets a twin
    // "export.xa4".
    replaceFile(QDir(QFileInfo(path).absolutePath()).filePath(QFileInfo(path).completeBaseName() + ".xa4"), content);
    return {};
}

// Trial reading and the waiting dossiers.

QString tmqinformex::read_wacht()
{
    dataIn.clear();
    for (const Dossiers_wacht& waiting : Cursor(Dossiers_wacht::id).where(col(&Dossiers_wacht::dw_read) == true)) {
        // A waiting list goes in ahead of its record; only the record's entry carries the id of
        // the waiting row.
        if (!waiting.dw_list9s.isEmpty())
            dataIn.push_back({.type = "S", .lijstnr = 9, .data = waiting.dw_list9s});
        dataIn.push_back({.type = "R", .lijstnr = 9, .data = waiting.dw_record, .id = waiting.dw_id});
    }
    return {};
}

// Fills a blank dossier from the returned text and lists each field that ends up filled, with its
// old and new value. The old value is therefore blank unless an earlier definition or line filled
// the same field.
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
        // Positions past the first line's width reach into the following line when that has the
        // next block number.
        const QString line = joinedLine(lines, at);
        for (const Informex& definition : importing) {
            if (definition.if_blok != block)
                continue;
            const QString code = definition.if_informnr.trimmed();
            const QString target = targetOf(definition);
            try {
                const auto [targetRecord, field] = record.field(target);
                // Thrown to be caught below, so that one wrong definition gives a warning and the
                // others are still read.
                if (!field)
                    throw Error("Dit veld bestaat niet in het dossier\n" + target);
                const Value old = targetRecord->get(*field);
                // The raw value is set first because the import function, evaluated in the
                // record's scope, reads it from the field.
                targetRecord->set(
                    *field, field->convert(typedAs(*field, slice(line, definition.if_vanpos, definition.if_totpos))));
                if (!definition.if_impfunctie.trimmed().isEmpty()) {
                    QString function = definition.if_impfunctie;
                    // The first "$" stands for the field just filled: "F($)" on a field X is
                    // evaluated as "F(X)".
                    function.replace(function.indexOf(u'$'), 1, field->name);
                    targetRecord->set(*field, field->convert(Expression::parse(function).evaluate(record.scope())));
                }
                if (definition.if_infrelatie.trimmed() == "J") {
                    const QString number = padded(targetRecord->get(*field).toString().trimmed(), 9);
                    // The field holds a platform number at this point. A known relation replaces
                    // it by its own code and may fill a name field too; an unknown number stays as
                    // it came.
                    if (const auto relation =
                            number.trimmed().isEmpty() ? std::nullopt : find(Relaties::aansluitnr, number)) {
                        targetRecord->set(*field, relation->rl_code);
                        if (!definition.if_infrelatienaam.trimmed().isEmpty())
                            record.set(definition.if_infrelatienaam, relation->rl_naam);
                    }
                }
                // Read back after conversion, function and relation, so the list shows the final
                // value; fields left empty are not listed.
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
    // Pages go on from where the last added list stopped. A form feed (character 12) at the start
    // of a line begins the next page: starting at 1, a text with two of them fills pages 1 to 3,
    // and the next list starts at 4.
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
    // The collected lines are dropped and numbering starts again at 1, whether or not a print
    // service is set.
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
    // Pairs are taken at fixed places and kept when both characters are digits and the pair is not
    // "00": "0100x512" gives "0112". A single last character is ignored.
    QString codes;
    for (qsizetype at = 0; at + 1 < text.size(); at += 2) {
        const QString pair = text.mid(at, 2);
        if (pair[0].isDigit() && pair[1].isDigit() && pair.toInt() > 0)
            codes += pair;
    }
    return codes;
}

} // namespace quendral
