// "ordsel": what a newly saved order prints, its confirmation or its warehouse notes.

#include "invoicing/form_names.h"
#include "invoicing/orders/orders.h"
#include "invoicing/procedures/warehouse_notes.h"
#include "lib/interaction/forms.h"
#include "platform/db/data.h"
#include "schema/f_hopx.h"
#include "ui/dialogs/small_dialogs.h"

namespace quendral {
namespace {

enum class PrintChoice { Confirmation = 1, NotesWithBackOrders = 2, NoteOfThisOrder = 3 };

/// Asked right after a new order is stored. Argument: the order's number.
class PrintSelection final : public SmallDialog {
public:
    PrintSelection() : SmallDialog("ordsel", "Afdruk selectie") { windowing.closable = false; }

private:
    PrintChoice m_choice = PrintChoice::Confirmation;

    Layout layout() override
    {
        return Column{options("", m_choice,
                              {"Afdruk orderbevestiging", "Aanmaak magazijnbon met backorders",
                               "Aanmaak magazijnbon zonder backorders"})
                          .vertical()
                          .named("opgKeuze"),
                      okOnEnter([this] { return run(); })};
    }

    bool run()
    {
        const QString number = parameter(1).toString();
        if (m_choice == PrintChoice::Confirmation) {
            runForm(forms::prtord, {number, true});
            return true;
        }
        // The order as it is stored now, just after its save.
        if (const auto order = find(F_hopx::code, number))
            OrderMag(*order,
                     m_choice == PrintChoice::NotesWithBackOrders ? WarehouseScope::Customer : WarehouseScope::Order,
                     true);
        return true;
    }
};

} // namespace

void registerOrderPrintSelection()
{
    registerForm<PrintSelection>(forms::ordsel, {"00000001"});
}

} // namespace quendral
