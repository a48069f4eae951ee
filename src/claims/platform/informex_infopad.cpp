/*
 * Writes a dossier and its calculation as an info pad, one text of codes and values separated by
 * "@", and reads such a text back. makeinfopad() evaluates the export definitions and appends the
 * calculation's parts. decodeinfopad() takes parts off the front of the text with readkey():
 * defined fields go into the member record, operation lines into an InfoPadLines. Nothing reaches
 * the database until storeInfoPad() writes both in one transaction, under locks on the dossier's
 * two records.
 */
#include "claims/platform/informex.h"
#include "claims/platform/informex_layouts.h"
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
using namespace informex_layouts;

namespace {

// Leading zeros keep the numbers in order when they are compared as text: 20 gives "000020".
QString detail(int number)
{
    return QString::number(number).rightJustified(6, u'0');
}

} // namespace

// Drops leading zeros but keeps at least one digit, the decimals and a sign on either side: "000"
// gives "0", "-0012,50" gives "-12,50" and "007-" gives "7-". What is not a number, such as "A01"
// or an empty text, comes back unchanged.
QString infZero(const QString& value)
{
    static const QRegularExpression number(R"(^\s*([+-]?)0*(\d+)([.,]\d*)?([+-]?)\s*$)");
    const QRegularExpressionMatch match = number.match(value);
    if (!match.hasMatch())
        return value;
    return match.captured(1) + match.captured(2) + match.captured(3) + match.captured(4);
}

// Takes one part off the front. "@K@000123@M5@XY12@" gives code K and value 000123 and leaves
// "@M5@XY12@", since the third "@" also opens the next part. The result is false when the text
// does not start with "@"; the end of the text is told by true with an empty code.
bool tmqinformex::readkey(QString& text, QString& code, QString& value)
{
    code.clear();
    value.clear();
    if (!text.startsWith(u'@'))
        return false;
    const qsizetype second = text.indexOf(u'@', 1);
    // A lone "@" is what remains after the last complete part.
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
    // The K part has to come first, because decodeinfopad() refuses a text that opens with another
    // code.
    QString text = "@" + part("K", noAt(dossier.ds2.ds_ibstexp + dossier.code()));
    const Scope scope = dossier.scope();
    // The same decimal point serves the fields and the calculation, with "." when none is set.
    const QString point = appl.system_point.isEmpty() ? QString(".") : appl.system_point;
    for (const Informex& definition : definitions()) {
        if (!definition.if_export || !definition.if_audatex || definition.if_expr.trimmed().isEmpty() ||
            definition.if_informnr.trimmed().isEmpty())
            continue;
        Value value;
        // An expression that cannot be parsed or evaluated costs just its own field: the user is
        // warned and the loop goes on. An empty condition does not hold a field back.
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
        // Cuts on the right after formatting, so the limit counts the characters as sent, decimals
        // included. With limit 3, "DIESEL" becomes "DIE"; 0 sets no limit.
        if (definition.if_maxlen > 0)
            written = written.left(definition.if_maxlen);
        if (!written.trimmed().isEmpty())
            text += part(definition.if_informnr.trimmed(), noAt(written));
    }
    return text + calculationParts(dossier.code(), point.at(0));
}

namespace {

/// The operation lines of an info pad, numbered as they come.
struct InfoPadLines {
    std::vector<Dosauxgb> globals;
    std::vector<Dosauxst> standard;
    std::vector<Dosauxns> other;

    // The size already counts the new row, so the numbers run 20, 40, 60 in each list separately.
    // The reference holds until the next row is added to the same list.
    template <class Rec>
    Rec& added(std::vector<Rec>& rows, const QString& dossier)
    {
        Rec& row = rows.emplace_back();
        row.au_dossier = dossier;
        row.au_det = detail(20 * int(rows.size()));
        return row;
    }
};

/// Whether the next part of the text is one of the parts; the text stays as it is.
template <class Rec, size_t N>
const Part<Rec>* nextOf(const QString& text, const std::array<Part<Rec>, N>& parts)
{
    // readkey() shortens the text it is given, so looking ahead works on a copy. At the end of the
    // text the code is empty and matches no part.
    QString peek = text, code, value;
    if (!tmqinformex::readkey(peek, code, value))
        return nullptr;
    for (const Part<Rec>& part : parts)
        if (part.code == code)
            return &part;
    return nullptr;
}

/// Reads an operation part and the parts that belong to it from the front of the text.
template <class Rec, size_t N>
void readOperation(QString& text, const QString& value, const Part<Rec>& operation,
                   const std::array<Part<Rec>, N>& details, Rec& row)
{
    // The caller has already taken the operation's own part off the text. Details may come in any
    // order, and the first foreign code stays at the front: with N1, N3, N5, P1 the N1 row takes
    // N3 and N5, and P1 is left for decodeinfopad().
    readPart(operation, value, row);
    while (const Part<Rec>* detail = nextOf(text, details)) {
        QString code, detailValue;
        tmqinformex::readkey(text, code, detailValue);
        readPart(*detail, detailValue, row);
    }
}

} // namespace

// Returns false when the text does not open with a K part. A refused dossier and an error while
// storing are reported here and return true.
bool tmqinformex::decodeinfopad(const QString& given)
{
    QString text = given;
    // Line ends may fall in the middle of a part, so they go before the first part is read.
    text.remove(u'\r').remove(u'\n');
    QString code, value;
    if (!readkey(text, code, value) || code != "K") {
        Dsp_Message(translated("Ongeldig infopad bestand"), MessageKind::Warning);
        return false;
    }
    // Just the digits of the value name the dossier: "AB123" gives "000123".
    QString digits;
    for (const QChar c : value)
        if (c.isDigit())
            digits += c;
    const QString dossierCode = digits.rightJustified(6, u'0');
    const auto refused = [&] {
        Dsp_Message(translated("Dossier ongeldig of ingebruik : ") + dossierCode, MessageKind::Warning);
        return true;
    };
    // These tries test whether the dossier is free, and their results are not kept. lockTwo and
    // lockOne further down live through the storing.
    auto found = DossierRecord::read(dossierCode);
    if (!found || !Lock::tryTake(found->ds2) || !Lock::tryTake(found->ds))
        return refused();
    // readInfoPadField() and storeInfoPad() work on this member, so it is set before the parts are
    // read.
    record = *found;
    InfoPadLines lines;
    while (readkey(text, code, value) && !code.isEmpty()) {
        // A definition goes before the fixed calculation codes, so one numbered M5 would take that
        // part. A code that fits nothing is passed over without a message.
        if (const auto definition = find(Informex::informnr, QString(), code))
            readInfoPadField(*definition, value);
        else if (code == globalCode().code)
            readPart(globalCode(), value, lines.added(lines.globals, dossierCode));
        else if (code == standardOperation().code)
            readOperation(text, value, standardOperation(), standardPrices(), lines.added(lines.standard, dossierCode));
        else if (code == otherOperation().code)
            readOperation(text, value, otherOperation(), otherDetails(), lines.added(lines.other, dossierCode));
    }
    // One transaction: the dossier's changed fields and its operation lines, or nothing of them.
    const auto lockTwo = Lock::tryTake(found->ds2);
    const auto lockOne = Lock::tryTake(found->ds);
    if (!lockTwo || !lockOne || !DossierRecord::read(dossierCode))
        return refused();
    try {
        transaction([&] { storeInfoPad(dossierCode, lines.globals, lines.standard, lines.other); });
    } catch (const Error& error) {
        reportError(error);
        return true;
    }
    // Comes after the storing, so it informs the user and holds nothing back.
    if (lines.globals.empty())
        Dsp_Message(translated("Opgelet! Er werden geen globale codes gedefineerd"), MessageKind::Warning);
    return true;
}

// Changes the record in memory. A field that fails is shown as a warning and skipped, so the
// remaining parts are still read.
void tmqinformex::readInfoPadField(const Informex& definition, const QString& value)
{
    const QString target = targetOf(definition);
    try {
        const auto [targetRecord, field] = record.field(target);
        // Caught below, so a missing field is reported in the same way as a bad value.
        if (!field)
            throw Error(translated("Dit veld bestaat niet in het dossier") + "\n" + target);
        Value converted;
        // The field's type decides how the text is read. A number with its sign behind it, such as
        // "12-", goes through signedNumber(); other types go through infZero(), which turns "0012"
        // into "12".
        switch (field->valueType()) {
        case ValueType::Date: converted = xCTOD(value, DateInput::DDMMYY); break;
        case ValueType::Number:
            converted =
                value.endsWith(u'-') || value.endsWith(u'+') ? signedNumber(value) : xVAL(value.trimmed(), u'.');
            break;
        default: converted = infZero(value); break;
        }
        targetRecord->set(*field, field->convert(converted));
    } catch (const Error& error) {
        Dsp_Message(translated("error in expressie : ") + target + '/' + definition.if_informnr.trimmed() + "\r\r" +
                        errorText(error),
                    MessageKind::Warning);
    }
}

// Has to run inside a transaction, since the old rows go before the new ones come. The calculation
// is replaced and not merged: an empty list leaves the dossier without rows in that table.
void tmqinformex::storeInfoPad(const QString& dossier, std::vector<Dosauxgb>& globals, std::vector<Dosauxst>& standard,
                               std::vector<Dosauxns>& other)
{
    record.store();
    removeAll(Cursor(Dosauxgb::code).range(Key(dossier)));
    removeAll(Cursor(Dosauxns::code).range(Key(dossier)));
    removeAll(Cursor(Dosauxst::code).range(Key(dossier)));
    for (Dosauxgb& row : globals)
        insert(row);
    for (Dosauxst& row : standard)
        insert(row);
    for (Dosauxns& row : other)
        insert(row);
}

} // namespace quendral
