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

QString WeighingListDialog::periodOf(const MemoryTable& rows) const
{
    if (!isBlank(m_period))
        return m_period;
    const Field& day = rows.table().field("wg_wg1adat");
    auto dated = Cursor(rows.table()).orderBy({col(day)}).where(col(day) != Date());
    return dated.isEmpty() ? QString()
                           : periodText(dated.firstRecord()->get(day).date(), dated.lastRecord()->get(day).date());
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
