/*
 * Builds the one-row table that a Word merge takes, and the texts, totals and file path that go
 * with it. A MergeRecord appends a field description and its value in the same step, and done()
 * puts the values under the descriptions as a single row. The free functions keep no state, but
 * the path depends on the clock and on what the folder already holds.
 */
#include "editions/soil/merge_records.h"

#include "lib/dates/date_text.h"
#include "lib/text/numbers.h"
#include "platform/base/clock.h"
#include "schema/weeg.h"

#include <QFileInfo>

namespace quendral {

void MergeRecord::text(const QString& name, int width, const QString& value)
{
    m_records.fields.push_back({.name = name.toLower(), .type = FieldType::Text, .width = width});
    // Descriptions and values match by position only, so each append here must go with exactly one
    // to the fields.
    m_values.push_back(value.left(width));
}

void MergeRecord::number(const QString& name, int width, int decimals, Decimal value)
{
    m_records.fields.push_back(
        {.name = name.toLower(), .type = FieldType::Decimal, .width = width, .decimals = decimals});
    m_values.push_back(value);
}

void MergeRecord::date(const QString& name, Date value)
{
    m_records.fields.push_back({.name = name.toLower(), .type = FieldType::Date});
    m_values.push_back(value);
}

MergeRecords MergeRecord::done()
{
    // Assigned rather than appended: a repeated call still gives one row.
    m_records.rows = {m_values};
    return m_records;
}

QString joinedTown(const QString& postcode, const QString& town)
{
    // The outer trim removes the joining blank when either part is empty: "" and "Gent" give
    // "Gent".
    return (postcode.trimmed() + ' ' + town.trimmed()).trimmed();
}

QString weightText(Decimal kg)
{
    return xTransform(kg, "999,999,999,999") + " kg";
}

KindTotals totalsOf(const std::vector<Weeg>& weighings, int soort)
{
    KindTotals totals;
    // Tells the first match apart. Without it the empty starting date would sort before every real
    // one and stay as the first date.
    bool any = false;
    for (const Weeg& wg : weighings) {
        if (wg.wg_soort != soort)
            continue;
        // An open weighing has no second date yet, and that empty date comes first.
        if (!any || wg.wg_wg2adat < totals.first)
            totals.first = wg.wg_wg2adat;
        if (!any || wg.wg_wg2adat > totals.last)
            totals.last = wg.wg_wg2adat;
        totals.kg += wg.wg_netto;
        any = true;
    }
    return totals;
}

QString mergedDocumentPath(const QString& folder, const OfficeDocument& document)
{
    // Read once, so that date and time belong together even around midnight.
    const DateTime moment = now();
    // Only the last suffix is dropped: "brief.v2.dot" at 14:05 on 3 March 2024 gives
    // "brief.v2_20240303_1405".
    const QString stem = QFileInfo(document.bestand.trimmed()).completeBaseName() + '_' +
                         xDate(moment.date(), DateLayout::YYYYMMDD) + '_' + moment.time().toString("HHmm");
    // A second letter of the same template in the same minute gets a file of its own.
    QString name = stem;
    // The check needs the ".doc" that the returned path leaves out. Taken names continue with _2,
    // then _3.
    for (int counter = 2; QFileInfo::exists(folder + '/' + name + ".doc"); ++counter)
        name = stem + '_' + QString::number(counter);
    return folder + '/' + name;
}

} // namespace quendral
