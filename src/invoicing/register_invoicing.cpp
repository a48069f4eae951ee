/*
 * Gathers the registration of the invoicing forms in one call. Code that opens a form by its name,
 * as the consumption form does with runForm(forms::verbrart), relies on this having run before. A
 * new group of forms needs its header and its call added here.
 */
#include "invoicing/register_invoicing.h"

#include "invoicing/articles/article_forms.h"
#include "invoicing/documents/customer_documents.h"
#include "invoicing/invoices/invoice_form.h"
#include "invoicing/invoices/invoice_print_forms.h"
#include "invoicing/notes/delivery_notes.h"
#include "invoicing/orders/discount_matrix_form.h"
#include "invoicing/orders/orders.h"
#include "invoicing/orders/warehouse_note_forms.h"
#include "invoicing/procedures/maintenance_commands.h"
#include "invoicing/projects/consumption_forms.h"
#include "invoicing/run/automatic_run_forms.h"
#include "invoicing/screen/invoicing_screen.h"

namespace quendral {

void registerInvoicing()
{
    registerInvoicingScreen();
    registerInvoiceForm();
    registerInvoicePrintForms();
    registerAutomaticRunForms();
    registerDeliveryNotes();
    registerDiscountMatrix();
    registerWarehouseNoteForms();
    registerProcedureCommands();
    registerCustomerOrders();
    registerCustomerDocuments();
    registerReturnNotes();
    registerArticleForms();
    registerConsumptionForms();
}

} // namespace quendral
