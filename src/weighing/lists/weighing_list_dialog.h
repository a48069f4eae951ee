#pragma once

#include "printing/dialogs/tmqmultiprint.h"

namespace quendral {

/// What the dialogs that list weighings share. A caller's selection is the first argument, as a filter text.
class WeighingListDialog : public tmqmultiprint {
protected:
    explicit WeighingListDialog(const QString& caption = "Afdrukken weeglijst");

    /// The selection.
    QString Filter;

    /// Gathers the weighings as `sqlWeeg`.
    MemoryTable gatherWeighings(Query weighings);
    /// The period of the selection as its filter dialog gave it, or else the days that the gathered weighings span.
    QString listedPeriod() const;
    /// The field of the chosen order.
    QString chosenOrder() const;

    bool initvar() override;
    /// Has the communication centre put all devices back on-line.
    void afterPrint(const PrintResult&) override;

private:
    QString m_period;
    Date m_firstDay, m_lastDay;
};

} // namespace quendral
