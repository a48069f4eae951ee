/*
 * Builds the rows of the history report: walks the posted lines, keeps those that pass the
 * selection, sorts them and only then writes them to a table in memory. Filtering and sorting work
 * on a plain list that pairs a line with its header's delivery address, so the header need not be
 * looked up again. The finished table goes out as ReportData, related to customer, currency and
 * article group.
 */
#include "accounting/rules/history_list.h"

#include "invoicing/rules/printed_invoice.h"
#include "lib/settings/ms_sys.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"
#include "schema/klpx.h"
#include "schema/mntpx.h"

#include <QHash>
#include <QRegularExpression>

namespace quendral {
namespace {

/// Contains the text, ignoring case, where `*` stands for any run of characters and `?` for one.
QRegularExpression patternOf(const QString& typed)
{
    QString pattern;
    // The pattern is lower case and not anchored, so the caller must lower the text it searches.
    // "Zand*10?" becomes "zand.*10." and may match anywhere; other signs are escaped, so a point
    // matches only a point.
    for (const QChar c : typed.trimmed().toLower())
        pattern += c == '*' ? QStringLiteral(".*") : c == '?' ? QStringLiteral(".") : QRegularExpression::escape(c);
    return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption);
}

QString articleColumn(const F_fhpx& line, int style)
{
    if (style == 1 || isBlank(line.fh_art))
        return line.fh_oms;
    const QString code = line.fh_gro.trimmed() + " / " + line.fh_art.trimmed();
    return style == 2 ? code : code + " / " + line.fh_oms.trimmed();
}

} // namespace

// historyList does not ask this itself: given an empty selection it would go through all lines
// from the date on.
bool HistorySelection::isEmpty() const
{
    return isBlank(customer) && isBlank(project) && isBlank(description) && isBlank(reference);
}

ReportData historyList(const HistorySelection& selection)
{
    std::vector<Field> fields = F_fhpx::staticTable().fields();
    Field article = *F_fhhpx::staticTable().findField("fhh_oms");
    article.name = "artikelcodeomschrijving";
    article.width = 254;
    fields.push_back(article);
    fields.push_back(*F_fhhpx::staticTable().findField("fhh_levad"));
    // The line's amount as its invoice printed it, and the decimals of its currency, which the list prints it with.
    fields.push_back(
        Field{.name = "bedrag", .type = FieldType::Decimal, .width = 15, .decimals = 4, .caption = "Bedrag"});
    fields.push_back(Field{.name = "mntrnd", .type = FieldType::Integer, .width = 1, .caption = "Decimalen"});
    const MemoryTable rows("historiek", fields);
    QHash<QString, PrintRules> rulesOf; // by currency code

    const auto description = patternOf(selection.description);
    const auto reference = patternOf(selection.reference);
    // One customer's lines come by their index; otherwise all lines from the date on.
    Cursor<F_fhpx> lines(F_fhpx::datum);
    // The upper bound names the customer alone, so that the range runs on through his last date.
    if (!isBlank(selection.customer))
        lines = Cursor<F_fhpx>(F_fhpx::klant).range(Key(selection.customer, selection.from), Key(selection.customer));
    else if (!selection.from.isEmpty())
        lines.range(Key(selection.from), Key());
    std::vector<std::pair<F_fhpx, QString>> selected; // with the delivery address of its header
    for (const F_fhpx& line : lines) {
        if (line.fh_dat < selection.from || !exists(Klpx::code, line.fh_klt))
            continue;
        if (!isBlank(selection.description) && !description.match(line.fh_oms.toLower()).hasMatch())
            continue;
        // Looked up even when no filter needs it, for the delivery address. A line without a
        // header drops out only when a reference or project is asked for; otherwise its address
        // stays empty.
        const auto header = find(F_fhhpx::code, line.fh_dok, line.fh_nrf);
        if (!isBlank(selection.reference) && (!header || !reference.match(header->fhh_ref.toLower()).hasMatch()))
            continue;
        if (!isBlank(selection.project) && (!header || header->fhh_grond != selection.project))
            continue;
        selected.emplace_back(line, header ? header->fhh_levad : QString());
    }
    const auto order = [](const F_fhpx& l) { return std::tuple(l.fh_klt, l.fh_dat, l.fh_dok, l.fh_nrf, l.fh_det); };
    // Needed because the cursor follows the date or customer index, neither of which promises this
    // full order; lines with equal keys stay as they were read.
    std::ranges::stable_sort(selected, [&](const auto& a, const auto& b) { return order(a.first) < order(b.first); });
    for (const auto& [line, address] : selected) {
        Row row(rows.table());
        row.copyFrom(line);
        row.set("artikelcodeomschrijving", articleColumn(line, selection.articleStyle));
        row.set("fhh_levad", address);
        if (!rulesOf.contains(line.fh_mnt))
            rulesOf.insert(line.fh_mnt, printRulesFor(line.fh_mnt, {}));
        // The reference holds only until the next insert into the hash, so it is taken afresh for
        // each line.
        const PrintRules& rules = rulesOf[line.fh_mnt];
        row.set("bedrag", billedLineAmount({line.fh_aan, line.fh_evv, line.fh_kor, line.fh_transport}, rules));
        row.set("mntrnd", rules.documentDecimals);
        insert(row);
    }
    ReportData data(rows);
    data.relate("klpx", Cursor(Klpx::code), {"fh_klt"})
        .relate("mntpx", Cursor(Mntpx::code), {"fh_mnt"})
        .relate("f_grpx", Cursor(F_grpx::code), {"fh_gro"});
    return data;
}

} // namespace quendral
