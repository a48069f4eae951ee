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
    void refreshed() override;

    WorkingLists& m_lists;
    Kind m_kind;
    BilledAmounts m_billed;
    tmqbrowse* m_weighings = nullptr;
    tmqbrowse* m_containers = nullptr;
    tmqbrowse* m_fixedLines = nullptr;
    tmqlabel* m_total = nullptr;
};

/// The columns of a list of weighings, of containers and of fixed lines, as the screen and the dialog show them: each
/// row with what its document bills for it.
std::vector<GridColumn> weighingColumns(const BilledAmounts& billed);
std::vector<GridColumn> containerColumns(const BilledAmounts& billed);
std::vector<GridColumn> fixedLineColumns(const BilledAmounts& billed);

/// Works the amounts out again for the rows of the lists, and shows them in the grids and the total; true when they
/// changed.
bool showBilled(BilledAmounts& billed, const WorkingLists& lists, const DocumentChoice& choice, bool deliveryNote,
                std::initializer_list<tmqbrowse*> grids, tmqlabel& total);

/// "Totaal : 1.234,50 €", the sum of what the rows show; with " (minimum 20,00 €)" when the document comes to less
/// than its minimum and bills what is short on a line of its own.
QString grandTotalText(const BilledAmounts& billed);

/// "Totaal : 22,59 TON": the net weight of the weighings of the lists, whatever unit each is billed in.
QString tonnesText(const SelectionTotals& totals);

} // namespace quendral
