/*
 * Common ground for dialogs that list weighings: it takes the caller's filter, offers the sort
 * orders and gathers the rows. While gathering, it notes the first and last day seen, which
 * listedPeriod() falls back on when no period text is known. A derived class therefore has to
 * gather before it asks for the period.
 */
#include "weighing/lists/weighing_list_dialog.h"

#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "platform/base/text.h"
#include "schema/weeg.h"
#include "weighing/lists/selection_text.h"

namespace quendral {

WeighingListDialog::WeighingListDialog(const QString& caption) : tmqmultiprint(caption)
{
    bestandscode = "WEG";
    rapport = "weeglst";
    selectionCaption = "Opties";
    orders = {{"GrondNr", {&Weeg::wg_grond}},
              {"Weegnr", {&Weeg::wg_nr}},
              {"Klantnaam", {&Weeg::wg_klnam}},
              {"Badgecode", {&Weeg::wg_badge}}};
}

bool WeighingListDialog::initvar()
{
    Filter = parameter(1).text();
    // Without a selection, the period is one that an earlier selection left behind.
    if (!isBlank(Filter) && !sameName(Filter.trimmed(), ".T."))
        m_period = appl.quendral_lijsten_filter_periode;
    return true;
}

MemoryTable WeighingListDialog::gatherWeighings(Query weighings)
{
    // Cleared first, so that a second run doesn't widen the span of the previous one.
    m_firstDay = m_lastDay = {};
    // Serves as a condition but returns true for every row: it only looks at the dates as they
    // pass by.
    const auto noteDay = [this](const Record& wg) {
        if (const Date day = wg.get("wg_wg1adat").date(); !day.isEmpty()) {
            // The first day needs its own test for empty, since an empty date taken into std::min
            // could win from a real one.
            m_firstDay = m_firstDay.isEmpty() ? day : std::min(m_firstDay, day);
            m_lastDay = std::max(m_lastDay, day);
        }
        return true;
    };
    return gather(weighings.where(noteDay), "sqlWeeg");
}

QString WeighingListDialog::listedPeriod() const
{
    return isBlank(m_period) ? periodText(m_firstDay, m_lastDay) : m_period;
}

QString WeighingListDialog::chosenOrder() const
{
    return orderFields().front();
}

void WeighingListDialog::afterPrint(const PrintResult&)
{
    sysvar.setonline = true;
}

} // namespace quendral
