#include "claims/platform/informex.h"
#include "claims/platform/informex_parts.h"
#include "lib/appl/appl.h"
#include "lib/dates/date_text.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/text/numbers.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "platform/expr/expression.h"
#include "schema/dosauxgb.h"
#include "schema/dosauxns.h"
#include "schema/dosauxst.h"
#include "schema/informex.h"

#include <QRegularExpression>

namespace quendral {

using namespace informex_parts;

namespace {

/// A stored amount as the workstation writes numbers.
QString withPoint(const QString& stored)
{
    QString text = stored.trimmed();
    const QString point = appl.system_point.isEmpty() ? QString(".") : appl.system_point;
    return text.replace(u'.', point);
}

QString detail(int number)
{
    return QString::number(number).rightJustified(6, u'0');
}

} // namespace

QString infZero(const QString& value)
{
    static const QRegularExpression number(R"(^\s*([+-]?)0*(\d+)([.,]\d*)?([+-]?)\s*$)");
    const QRegularExpressionMatch match = number.match(value);
    if (!match.hasMatch())
        return value;
    return match.captured(1) + match.captured(2) + match.captured(3) + match.captured(4);
}

bool tmqinformex::readkey(QString& text, QString& code, QString& value)
{
    code.clear();
    value.clear();
    if (!text.startsWith(u'@'))
        return false;
    const qsizetype second = text.indexOf(u'@', 1);
    if (second < 0) {
        text.clear();
        return true;
    }
    const qsizetype third = text.indexOf(u'@', second + 1);
    code = text.mid(1, second - 1).trimmed();
    if (third < 0) {
        // The closing "@" of the text: nothing follows.
        text.clear();
        code.clear();
        return true;
    }
    value = text.mid(second + 1, third - second - 1).trimmed();
    text = text.mid(third);
    return true;
}

QString tmqinformex::makeinfopad(const DossierRecord& dossier)
{
    record = dossier;
    QString text = "@" + part("K", noAt(dossier.ds2.ds_ibstexp + dossier.code()));
    const Scope scope = dossier.scope();
    const QString point = appl.system_point.isEmpty() ? QString(".") : appl.system_point;
    for (const Informex& definition : definitions()) {
        if (!definition.if_export || !definition.if_audatex || definition.if_expr.trimmed().isEmpty() ||
            definition.if_informnr.trimmed().isEmpty())
            continue;
        Value value;
        try {
            if (!definition.if_expiff.trimmed().isEmpty() && !Expression::parse(definition.if_expiff).holds(scope))
                continue;
            value = Expression::parse(definition.if_expr).evaluate(scope);
        } catch (const Error&) {
            Dsp_Message(translated("Ongeldige expressie : ") + definition.if_expr, MessageKind::Warning);
            continue;
        }
        QString written;
        switch (value.type()) {
        case ValueType::Number: written = xSTR(value.number(), 2, point.at(0)); break;
        case ValueType::Date: written = xDate(value.date()); break;
        case ValueType::Logical: written = value.logical() ? "Y" : "N"; break;
        default: written = value.toString().trimmed().toUpper(); break;
        }
        if (definition.if_maxlen > 0)
            written = written.left(definition.if_maxlen);
        if (!written.trimmed().isEmpty())
            text += part(definition.if_informnr.trimmed(), noAt(written));
    }
    const QString code = dossier.code();
    for (const Dosauxgb& row : Cursor(Dosauxgb::code).range(code))
        if (!row.au_code.trimmed().isEmpty())
            text += part("M5", noAt(padded(row.au_code, 2) + withPoint(row.au_waarde)));
    for (const Dosauxst& row : Cursor(Dosauxst::code).range(code)) {
        if (row.au_bewerking.trimmed().isEmpty() || row.au_index.trimmed().isEmpty())
            continue;
        const QString units = row.au_ae.trimmed().isEmpty() ? QString(4, u' ') : padded(row.au_ae.trimmed(), 4);
        const QString wear = row.au_sleet.trimmed().isEmpty() ? "  0" : padded(row.au_sleet, 3);
        text += part("N1", padded(row.au_bewerking, 3) + padded(row.au_index, 4) + units + ' ' + wear);
        if (!row.au_prond.trimmed().isEmpty())
            text += part("N3", withPoint(row.au_prond));
        if (!row.au_prperc.trimmed().isEmpty())
            text += part("N4", withPoint(row.au_prperc));
        if (row.au_ae.trimmed().isEmpty() && !row.au_prae.trimmed().isEmpty())
            text += part("N5", withPoint(row.au_prae));
    }
    for (const Dosauxns& row : Cursor(Dosauxns::code).range(code)) {
        if (row.au_bewerking.trimmed().isEmpty() || row.au_index.trimmed().isEmpty())
            continue;
        text += part("P1", padded(row.au_bewerking, 3) + padded(row.au_index, 4) + padded(withPoint(row.au_prijs), 8));
        text += part("P2", noAt(row.au_oms.trimmed().toUpper()));
        text += part("P4", noAt(padded(row.au_ref, 15)));
        const QString units = row.au_ae.trimmed().isEmpty() ? "   0" : padded(row.au_ae.trimmed(), 4);
        const QString wear = row.au_sleet.trimmed().isEmpty() ? "  0" : padded(row.au_sleet, 3);
        text += part("P5", units + ' ' + wear + row.au_aeklas);
    }
    return text;
}

bool tmqinformex::decodeinfopad(const QString& given)
{
    QString text = given;
    text.remove(u'\r').remove(u'\n');
    QString code, value;
    if (!readkey(text, code, value) || code != "K") {
        Dsp_Message(translated("Ongeldig infopad bestand"), MessageKind::Warning);
        return false;
    }
    QString digits;
    for (const QChar c : value)
        if (c.isDigit())
            digits += c;
    const QString dossierCode = digits.rightJustified(6, u'0');
    const auto refused = [&] {
        Dsp_Message(translated("Dossier ongeldig of ingebruik : ") + dossierCode, MessageKind::Warning);
        return true;
    };
    auto found = DossierRecord::read(dossierCode);
    if (!found || !Lock::tryTake(found->ds2) || !Lock::tryTake(found->ds))
        return refused();
    record = *found;

    std::vector<Dosauxgb> globals;
    std::vector<Dosauxst> standard;
    std::vector<Dosauxns> other;
    const auto next = [&](const QStringList& codes) {
        QString peek = text, peekCode, peekValue;
        return readkey(peek, peekCode, peekValue) && codes.contains(peekCode);
    };
    while (readkey(text, code, value) && !code.isEmpty()) {
        if (const auto definition = find(Informex::informnr, QString(), code)) {
            const QString target = targetOf(*definition);
            try {
                const auto [targetRecord, field] = record.field(target);
                if (!field)
                    throw Error(translated("Dit veld bestaat niet in het dossier") + "\n" + target);
                Value converted;
                switch (field->valueType()) {
                case ValueType::Date: converted = xCTOD(value, DateInput::DDMMYY); break;
                case ValueType::Number:
                    converted = value.endsWith(u'-') || value.endsWith(u'+') ? signedNumber(value)
                                                                             : xVAL(value.trimmed(), u'.');
                    break;
                default: converted = infZero(value); break;
                }
                targetRecord->set(*field, field->convert(converted));
            } catch (const Error& error) {
                Dsp_Message(translated("error in expressie : ") + target + '/' + code + "\r\r" + errorText(error),
                            MessageKind::Warning);
            }
        } else if (code == "M5") {
            Dosauxgb row;
            row.au_dossier = dossierCode;
            row.au_det = detail(20 * int(globals.size() + 1));
            row.au_code = value.left(2).trimmed();
            row.au_waarde = infZero(value.mid(2).trimmed());
            globals.push_back(row);
        } else if (code == "N1") {
            Dosauxst row;
            row.au_dossier = dossierCode;
            row.au_det = detail(20 * int(standard.size() + 1));
            row.au_bewerking = value.mid(0, 3).trimmed();
            row.au_index = value.mid(3, 4).trimmed();
            row.au_ae = infZero(value.mid(7, 4).trimmed());
            row.au_sleet = infZero(value.mid(12, 3).trimmed());
            while (next({"N3", "N4", "N5"})) {
                readkey(text, code, value);
                QString& target = code == "N3" ? row.au_prond : code == "N4" ? row.au_prperc : row.au_prae;
                target = infZero(value).trimmed();
            }
            standard.push_back(row);
        } else if (code == "P1") {
            Dosauxns row;
            row.au_dossier = dossierCode;
            row.au_det = detail(20 * int(other.size() + 1));
            row.au_bewerking = value.mid(0, 3).trimmed();
            row.au_index = value.mid(3, 4).trimmed();
            row.au_prijs = infZero(value.mid(7, 8)).trimmed();
            while (next({"P2", "P4", "P5"})) {
                readkey(text, code, value);
                if (code == "P2") {
                    row.au_oms = value;
                } else if (code == "P4") {
                    row.au_ref = value;
                } else {
                    row.au_ae = infZero(value.mid(0, 4)).trimmed();
                    row.au_sleet = infZero(value.mid(5, 3)).trimmed();
                    row.au_aeklas = value.mid(8).trimmed();
                }
            }
            other.push_back(row);
        }
    }

    // One transaction: the dossier's changed fields and its operation lines, or nothing of them.
    const auto lockTwo = Lock::tryTake(found->ds2);
    const auto lockOne = Lock::tryTake(found->ds);
    if (!lockTwo || !lockOne || !DossierRecord::read(dossierCode))
        return refused();
    try {
        transaction([&] {
            record.store();
            removeAll(Cursor(Dosauxgb::code).range(Key(dossierCode)));
            removeAll(Cursor(Dosauxns::code).range(Key(dossierCode)));
            removeAll(Cursor(Dosauxst::code).range(Key(dossierCode)));
            for (Dosauxgb& row : globals)
                insert(row);
            for (Dosauxst& row : standard)
                insert(row);
            for (Dosauxns& row : other)
                insert(row);
        });
    } catch (const Error& error) {
        reportError(error);
        return true;
    }
    if (globals.empty())
        Dsp_Message(translated("Opgelet! Er werden geen globale codes gedefineerd"), MessageKind::Warning);
    return true;
}

} // namespace quendral
