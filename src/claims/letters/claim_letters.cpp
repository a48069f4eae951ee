/*
 * Supplies the event list and the shared engine behind the claims' letters: loading a record with
 * its list rows, turning them into merge rows, and filling bracketed references in texts. A
 * concrete form supplies readRecord() and listTypes(), and setdossier() copies the current rows
 * into the tables that the merge reads. Those tables are shared state, so a record must be
 * positioned before its source values are taken. recordRows() drives this for the merge,
 * set_email_info() for the addresses and mail texts.
 */
#include "claims/letters/claim_letters.h"

#include "claims/platform/informex_events.h"

#include "lib/text/numbers.h"
#include "platform/expr/expression.h"
#include "schema/email_profielen.h"
#include "schema/expvld.h"

namespace quendral {
namespace {

// While a text is being filled, brackets that come out of a value are held as these two
// characters. The outermost expression_fill() call turns them back into brackets.
constexpr QChar openMark(254), closeMark(255);

QString dateWithPoints(Date date)
{
    return date.isEmpty() ? QString() : date.toQDate().toString("dd.MM.yy");
}

} // namespace

const std::vector<std::pair<QString, QString>>& claimEvents()
{
    // Each pair is a caption and its code. The forms compare codes literally, such as "NAS" and
    // "NWD" in the dossier letters, so a code changed here must change there too.
    static const std::vector<std::pair<QString, QString>> events{
        {"Nieuw opdracht", "NWD"},
        {"Nieuwe afspraak", "NAS"},
        {"Bevestiging afspraak", "BAS"},
        {"Vaststelling totaal verlies", "VTV"},
        {"Einde expertise", "EXP"},
        {"Offertes ontvangen", "OFF"},
        {"procesverbaal A", "PVA"},
        {"procesverbaal F", "PVF"},
        {"procesverbaal C", "PVC"},
        {"procesverbaal B", "PVB"},
        {"Informex : Opdracht (nieuw/update/wrakken...)", informex_events::assignment},
        {"Informex : Nieuwe opdracht", informex_events::newAssignment},
        {"Informex : wijziging dossier", informex_events::changed},
        {"Informex : afsluiting dossier", informex_events::closed},
        {"Informex : dossier gefactureerd", informex_events::invoiced},
        {"Informex : dossier bevestigd", informex_events::confirmed},
        {"Informex : wrakoffertes ontvangen", informex_events::wreckOffers},
        {"Informex : procesverbaal A", informex_events::reportFirst},
        {"Informex : procesverbaal F", informex_events::reportFlatRate},
        {"Informex : procesverbaal C", informex_events::reportAbsolute},
        {"Informex : procesverbaal B", informex_events::reportTotalLoss},
        {"Informex : Dossier met vorige schadegevallen", informex_events::earlierDamage},
        {"Betaling wrak : aanvraag bevestigd", informex_events::wreckPaymentAsked},
        {"Betaling wrak : betaling uitgevoerd", informex_events::wreckPaid},
        {"Nieuw opdracht Varia", "NWV"},
    };
    return events;
}

std::vector<std::pair<QString, QString>> claimEvents(const QStringList& codes)
{
    // The result follows the order of the full list, not that of the codes asked; a code that is
    // not in the list adds nothing.
    std::vector<std::pair<QString, QString>> chosen;
    for (const auto& event : claimEvents())
        if (codes.contains(event.second))
            chosen.push_back(event);
    return chosen;
}

bool ClaimLetterForm::setdossier(const QString& code, const QString& listType, bool next)
{
    // The position in this list is also the position in tExpTables, so a form must put its list
    // tables first there, in the same order as its listTypes().
    const std::vector<LetterListType> types = listTypes();
    if (next) {
        for (size_t at = 0; at < types.size(); ++at) {
            if (types[at].code != listType)
                continue;
            // Moving on uses the rows loaded by the last call without `next`; the code is not
            // looked at. An empty list or the end of the rows gives false, which ends the loop in
            // recordRows().
            if (tExpTables[at].blank || ++m_positions[at] >= int(m_rows[at].size()))
                return false;
            tExpTables[at].record->copyFrom(m_rows[at][size_t(m_positions[at])]);
            return true;
        }
        return false;
    }
    if (!readRecord(code))
        return false;
    m_rows.assign(types.size(), {});
    m_positions.assign(types.size(), 0);
    for (size_t at = 0; at < types.size(); ++at) {
        for (const Row& row : Cursor<Row>(*types[at].index).range(Key(code)))
            m_rows[at].push_back(row);
        tExpTables[at].blank = m_rows[at].empty();
        if (m_rows[at].empty())
            continue;
        // Without a list type the last row counts, with one the walk starts at the first. Of three
        // rows, position 2 is taken in the first case; in the second, position 0, then 1 and 2
        // through `next`, and the following call gives false.
        m_positions[at] = listType.isEmpty() ? int(m_rows[at].size()) - 1 : 0;
        tExpTables[at].record->copyFrom(m_rows[at][size_t(m_positions[at])]);
    }
    return true;
}

bool ClaimLetterForm::recordRows(const QString& code, const QString& listType, const std::function<bool()>& positioned)
{
    // The callback runs after the tables are filled, so what it puts into them replaces the row
    // chosen by setdossier().
    if (!setdossier(code, listType, false) || (positioned && !positioned()))
        return false;
    // The first row is made even when the list asked is empty: a list of three rows gives three
    // merge rows, an empty one still gives one.
    insertrecord(listType);
    if (!listType.isEmpty())
        while (setdossier(code, listType, true))
            insertrecord(listType);
    return true;
}

QString ClaimLetterForm::expression_fill(const QHash<QString, Value>& source, const QString& text, bool forLog,
                                         const QStringList& chain)
{
    QString result = text;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = result.indexOf(u'[', from);
        const qsizetype close = open < 0 ? -1 : result.indexOf(u']', open);
        // A bracket that is never closed ends the filling and stays in the text as it is.
        if (close < 0)
            break;
        const QString name = result.mid(open + 1, close - open - 1);
        QString value = "{ERROR}";
        const auto definition = find(Expvld::code, formname, name);
        // `chain` holds the names being expanded. In a log line where a gives "[b]" and b gives
        // "[a]", the fill goes from a, with an empty chain, to b, with a in it, and then meets a
        // again, which becomes "{ERROR}". A name without a definition gives the same text.
        if (definition && !chain.contains(name, Qt::CaseInsensitive)) {
            value.clear();
            try {
                const Value found = Expression::parse(definition->vl_expr).evaluate(sourceScope(source));
                value = found.type() == ValueType::Number ? xSTR(found.number())
                        : found.type() == ValueType::Date ? dateWithPoints(found.date())
                                                          : found.toString();
            } catch (const Error&) {
                // A failing expression leaves its value empty after the warning, and the rest of
                // the text is still filled.
                Dsp_Message(translated("Fout in expressie : ") + definition->vl_expr, MessageKind::Warning);
            }
            if (forLog)
                value = expression_fill(source, value, true, chain + QStringList{name});
            else
                value = value.trimmed();
        }
        value.replace(u'[', openMark).replace(u']', closeMark);
        result.replace(open, close - open + 1, value);
        // The search goes on behind the inserted value. In "A [b] c" the bracket opens at 2 and
        // closes at 4; with "xyz" as value, three characters are replaced and the search resumes
        // at 5.
        from = open + value.size();
    }
    return chain.isEmpty() ? result.replace(openMark, u'[').replace(closeMark, u']') : result;
}

void ClaimLetterForm::set_email_info(const QString& profile)
{
    // Without its profile a letter goes without addresses, not with those of the letter before.
    email_to = email_cc = email_bcc = email_subject = email_body = {};
    const auto found = find(Email_profielen::code, profile);
    // An empty list type puts each list on its last row, and the source values below are read from
    // that position.
    if (!found || !setdossier(dossier, {}, false))
        return;
    const QHash<QString, Value> source = sourceRecord({});
    email_to = expression_fill(source, found->ep_to);
    email_cc = expression_fill(source, found->ep_cc);
    email_bcc = expression_fill(source, found->ep_bcc);
    email_subject = expression_fill(source, found->ep_subject);
    email_body = expression_fill(source, found->ep_body);
}

} // namespace quendral
