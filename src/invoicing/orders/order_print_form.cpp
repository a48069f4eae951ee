// "prtord": prints a range of orders as order confirmations.

#include "invoicing/form_names.h"
#include "invoicing/orders/orders.h"
#include "invoicing/rules/document_number.h"
#include "invoicing/rules/order_print.h"
#include "lib/interaction/messages.h"
#include "lib/settings/ms_sys.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "printing/print_forms.h"

namespace quendral {
namespace {

// Each order in the chosen range is printed as a report of its own, in its own language and under
// its own name. The two keys hold the range as text; Command1() turns them into numbers and walks
// through them.
class OrderPrint final : public tmqprintform {
public:
    OrderPrint() : tmqprintform("Afdrukken Klantenorders")
    {
        rename(forms::prtord);
        rapport = "order";
        bestandscode = "ORD";
        directcloseparameter = true;
        allowemail = false;
        allowSaveChoices = false;
    }

private:
    QString sel_vanfak, sel_totfak;

    bool initvar() override
    {
        printHeader = ms_hdord;
        printCopies = false;
        // Both ends start at the order the caller passed, so accepting the form unchanged prints
        // that one order.
        sel_vanfak = sel_totfak = givenDocumentNumber(parameter(1));
        return tmqprintform::initvar();
    }

    Layout selectie() override
    {
        return Column{
            key("Van order", sel_vanfak, F_hopx::lookup)
                .named("keyVan")
                .mask(QString(documentNumberDigits, u'9'))
                .nullleadpos(documentNumberDigits),
            key("Tot order", sel_totfak, F_hopx::lookup)
                .named("keyTot")
                .mask(QString(documentNumberDigits, u'9'))
                .nullleadpos(documentNumberDigits),
        };
    }

    void Command1() override
    {
        const qint64 from = sel_vanfak.toLongLong();
        // An end below the start, or an empty one that reads as 0, is raised to the start: from
        // 120 with an empty end prints only 120.
        const qint64 to = std::max(from, sel_totfak.toLongLong());
        for (qint64 number = from; number <= to; ++number) {
            // The conversion to a number dropped the leading zeros, which the lookup code needs
            // back. Numbers without an order are passed over silently.
            const auto order = printedOrder(NullLead(number, documentNumberDigits));
            if (!order)
                continue;
            // A refused order shows its reason and the rest of the range still prints.
            if (!order->refusal.isEmpty()) {
                Dsp_Message(order->refusal);
                continue;
            }
            ReportData data = orderReportData(*order);
            data.set("sel_vanfak", sel_vanfak).set("sel_totfak", sel_totfak);
            // Set again for each order before print(), as one range can mix languages.
            reportLanguage = order->taal;
            bijlage_naam = translated(order->taal, "Orderbevestiging") + " " + order->header.ho_nr;
            print(data, {.klt = order->header.ho_klt});
        }
    }
};

} // namespace

void registerOrderPrint()
{
    registerForm<OrderPrint>(forms::prtord, {"00000001"});
}

} // namespace quendral
