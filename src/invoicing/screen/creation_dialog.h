#pragma once

#include "invoicing/rules/invoice_creation.h"
#include "ui/forms.h"

namespace quendral {

/// What one document will contain, before it is made: the user takes weighings, containers and fixed lines out, and
/// confirms the customer, the layout, the VAT and discount codes and the references. It writes nothing; what it takes
/// out of the working lists stays out until they are selected again.
class CreationDialog final : public tmqform {
public:
    enum class Kind { Invoice, DeliveryNote };

    CreationDialog(WorkingLists& lists, Kind kind = Kind::Invoice);

    DocumentChoice chosen;

    /// Shows the dialog with these presets: what it confirmed, or nothing when it was cancelled.
    static std::optional<DocumentChoice> ask(WorkingLists& lists, const DocumentChoice& preset,
                                             Kind kind = Kind::Invoice);

private:
    Layout layout() override;
    bool confirmed();
    void removeCurrent(tmqbrowse& grid, const QString& question);
    void removeMarked();
    void markAll();
    QString countText() const;
    QString totalText();

    WorkingLists& m_lists;
    Kind m_kind;
    BilledTotal m_billed;
    tmqbrowse* m_weighings = nullptr;
};

/// The columns of a list of weighings, of containers and of fixed lines, as the screen and the dialog show them.
std::vector<GridColumn> weighingColumns();
std::vector<GridColumn> containerColumns();
std::vector<GridColumn> fixedLineColumns();

/// "Total : 1.234,50 €"
QString grandTotalText(Decimal total);

/// "Totaal : 22,59 TON": the net weight of the weighings of the lists, whatever unit each is billed in.
QString tonnesText(const SelectionTotals& totals);

} // namespace quendral
