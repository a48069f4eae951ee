#include "invoicing/procedures/maintenance_commands.h"

#include "invoicing/procedures/customer_orders.h"
#include "invoicing/procedures/master_imports.h"
#include "invoicing/procedures/return_to_credit.h"
#include "invoicing/procedures/sample_invoices.h"
#include "invoicing/procedures/warehouse_notes.h"
#include "invoicing/rules/document_number.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/prompts.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "ui/form/commands.h"

namespace quendral {
namespace {

constexpr int customerDigits = 6;
/// Asks for a code and pads it with zeros; empty when the user cancels.
QString askCode(const QString& caption, const QString& label, int digits)
{
    const QString typed = tmqInputBox(translated(caption), translated(label)).trimmed();
    return typed.isEmpty() ? QString() : NullLead(typed, digits);
}

void reportMade(const QStringList& numbers)
{
    Dsp_Message(numbers.isEmpty() ? translated("Er werd niets aangemaakt")
                                  : translated("Aangemaakt: %1").arg(numbers.join(", ")));
}

void forCustomer(QStringList (*procedure)(const QString&), const QString& caption)
{
    if (const QString customer = askCode(caption, "Code klant", customerDigits); !customer.isEmpty())
        reportMade(procedure(customer));
}

void forWarehouseNote(QString (*procedure)(const QString&), const QString& caption)
{
    if (const QString note = askCode(caption, "Magazijnbon", documentNumberDigits); !note.isEmpty()) {
        const QString made = procedure(note);
        reportMade(made.isEmpty() ? QStringList() : QStringList{made});
    }
}

} // namespace

void registerProcedureCommands()
{
    registerCommand("ordervzn", [] { forCustomer(OrderVzn, "Leveringsbons van alle orders van een klant"); });
    registerCommand("orderfakt", [] { forCustomer(OrderFakt, "Facturen van alle orders van een klant"); });
    registerCommand("magbon", [] { forWarehouseNote(MagBon, "Magazijnbon naar leveringsbon"); });
    registerCommand("magfak", [] { forWarehouseNote(MagFak, "Magazijnbon naar factuur"); });
    registerCommand("leesklant", LeesKlant);
    registerCommand("leeslev", LeesLev);
    registerCommand("leesart", LeesArt);
    registerCommand("klthxn", KltHXN);
    registerCommand("kltwendaal", KltWendaal);
    registerCommand("renumlevart", RenumLevArt);
    registerCommand("madel", Madel);
    registerCommand("createfact", [] {
        if (confirm(translated("Wenst u de voorbeeldfacturen 500 tot 3500 aan te maken ?")))
            reportMade({translated("%1 facturen").arg(CreateFact())});
    });
    registerCommand("updorddet", [] {
        if (confirm(translated("Wenst u de klant van elk order in zijn lijnen te zetten ?"))) {
            UpdOrdDet();
            Dsp_Message(translated("De orderlijnen zijn bijgewerkt"));
        }
    });
}

} // namespace quendral
