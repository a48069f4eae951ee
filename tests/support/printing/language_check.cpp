#include "support/printing/language_check.h"

#include "lib/appl/code_lists.h"
#include "lib/translation/shipped_texts.h"
#include "platform/db/data.h"
#include "schema/btwcodes.h"
#include "schema/bwpx.h"
#include "schema/f_ehpx.h"
#include "schema/lwpx.h"

#include <QHash>
#include <QRegularExpression>

namespace quendral {
namespace {

/// The code tables' Dutch descriptions with their text in the language, where that differs.
QHash<QString, QString> codeDescriptions(QChar taal, bool withUnits)
{
    QHash<QString, QString> texts;
    const auto add = [&](const QString& dutch, const QString& other) {
        if (!dutch.trimmed().isEmpty() && !other.trimmed().isEmpty() && dutch.trimmed() != other.trimmed())
            texts.insert(dutch.trimmed(), other.trimmed());
    };
    const auto pick = [taal](const QString& french, const QString& english, const QString& german) {
        return taal == u'F' ? french : taal == u'E' ? english : taal == u'D' ? german : QString();
    };
    for (const Bwpx& row : Cursor<Bwpx>().all())
        add(row.bw_oms, pick(row.bw_omsf, row.bw_omse, row.bw_omsd));
    for (const Lwpx& row : Cursor<Lwpx>().all())
        add(row.lw_oms, pick(row.lw_omsf, row.lw_omse, row.lw_omsd));
    for (const Btwcodes& row : Cursor<Btwcodes>().all())
        add(row.btw_omsn, pick(row.btw_omsf, row.btw_omse, row.btw_omsd));
    if (withUnits) {
        for (const F_ehpx& row : Cursor<F_ehpx>().all())
            add(row.eh_omn, pick(row.eh_omf, row.eh_ome, row.eh_omd));
    }
    return texts;
}

/// A list shows a record's price unit by its code, such as "TON", which is no name of a sales unit.
bool isPriceUnitCode(const QString& phrase)
{
    return std::ranges::any_of(lists::tArtikelPrijsEenheid,
                               [&](const Code& unit) { return unit.code.text() == phrase; });
}

QStringList dutchLeft(const ReportDocument& document, QChar taal, bool isList)
{
    const QHash<QString, QString> descriptions = codeDescriptions(taal, !isList);
    // A report translates each phrase between colons and line ends by itself.
    static const QRegularExpression between(R"([:\n])");
    QStringList left;
    for (int index = 0; index < document.pageCount(); ++index) {
        for (const PageMark& mark : document.page(index).marks) {
            for (const QString& part : mark.unwrapped().split(between)) {
                const QString phrase = part.trimmed();
                // A letter is a code, such as a column of marks.
                if (phrase.size() < 2 || (isList && isPriceUnitCode(phrase)))
                    continue;
                QString other = descriptions.value(phrase);
                if (other.isEmpty())
                    other = shippedTranslation(taal, phrase);
                if (!other.isEmpty() && other != phrase && !left.contains(phrase + " (" + other + ')'))
                    left << phrase + " (" + other + ')';
            }
        }
    }
    return left;
}

} // namespace

QStringList dutchLeftIn(const ReportDocument& document, QChar taal)
{
    return dutchLeft(document, taal, false);
}

QStringList dutchLeftInList(const ReportDocument& document, QChar taal)
{
    return dutchLeft(document, taal, true);
}

} // namespace quendral
