// The automatic invoicing run: all customers of a period at once, with the prices that weighings lack asked first,
// and the list of what was invoiced afterwards.

#include "invoicing/run/automatic_run_forms.h"

#include "invoicing/form_names.h"
#include "invoicing/invoices/document_kind.h"
#include "invoicing/print/invoice_print.h"
#include "invoicing/rules/automatic_run.h"
#include "invoicing_tables/gefactureerde_wegingen.h"
#include "lib/appl/appl.h"
#include "lib/dates/date_text.h"
#include "lib/settings/sysvar.h"
#include "masterdata/form_names.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "printing/print_forms.h"
#include "schema/klpx.h"
#include "schema/weeg.h"
#include "ui/forms.h"

namespace quendral {
namespace {

/// "weegfactupdprz": the user gives the weighings without a price one.
class PriceDialog final : public tmqform {
public:
    explicit PriceDialog(std::vector<Weeg>& weighings)
        : tmqform("Aanpassen prijzen wegingen", {.windowing = {.modal = true, .closable = false}}),
          m_weighings(weighings)
    {
        rename(forms::weegfactupdprz);
    }

private:
    // A reference, not a copy: the prices typed into the grid land in the caller's vector, which
    // RunForm::invoice then passes to storePrices. The vector has to outlive the dialog.
    std::vector<Weeg>& m_weighings;

    Layout layout() override
    {
        // Only the price can be edited; the other columns are there to recognise the weighing by.
        return Column{
            grid(m_weighings, {column("$weegfactupdprz.weegnr", &Weeg::wg_nr), column(&Weeg::wg_datum),
                               column("Klant", &Weeg::wg_klnam), column("Produktcode", &Weeg::wg_prod),
                               column("Produkt", &Weeg::wg_prnam), column(&Weeg::wg_prijs).editable()})
                .named("data")
                .lines(15),
            okCancel(),
        };
    }
};

/// The weighings of a run, for the list after it.
MemoryTable listOf(const std::vector<Weeg>& weighings)
{
    // The table takes its columns from the weighing table, so whole records can be added as they
    // are.
    MemoryTable list = MemoryTable::like(Weeg::staticTable(), "curFactWeegGlobal");
    for (const Weeg& wg : weighings)
        list.add(wg);
    return list;
}

/// "factuur_facturatie_wegingen_print_globaal": the list of the weighings that a run invoiced.
class RunList final : public tmqmultiprint {
public:
    RunList()
    {
        rename(forms::factuur_facturatie_wegingen_print_globaal);
        lists = {{"lijst facturen wegingen", "factuur_facturatie_print_globaal"}};
        publish("sel_periode", sel_periode);
    }

    // The opener fills these two before it shows the list. The period text comes in as the first
    // parameter instead, which initvar reads.
    std::vector<Weeg> invoiced;
    std::vector<RunBilled> billed;
    QString sel_periode;

private:
    bool initvar() override
    {
        if (!parameter(1).isEmpty())
            sel_periode = parameter(1).toString();
        return tmqmultiprint::initvar();
    }

    ReportData rows() override
    {
        // The weighings are the leading rows. The customer is related to them by wg_klt and the
        // billed figures by wg_code, so both tables need an index on that key.
        ReportData data(listOf(invoiced));
        data.relate("klpx", Cursor(Klpx::code), {"wg_klt"});
        // What the invoices bill for each weighing: its quantity in the unit of its line, at the price of the line, and
        // its transport.
        const MemoryTable lines = MemoryTable::like(Gefactureerde_wegingen::staticTable(), "gefactureerd");
        for (const RunBilled& each : billed) {
            Gefactureerde_wegingen row;
            row.wg_code = each.code;
            row.aantal = each.quantity;
            row.eenheid = each.unit;
            row.prijs = each.price;
            row.transport = each.transport;
            lines.add(row);
        }
        data.relate("gefactureerd", Cursor<Row>(lines.index("code")), {"wg_code"});
        return data;
    }
};

/// "factuur_facturatie_wegingen": the run itself.
class RunForm final : public tmqform {
public:
    RunForm() : tmqform("Facturatie wegingen", {.windowing = {.modal = true}})
    {
        rename(forms::factuur_facturatie_wegingen);
    }

private:
    // The controls in layout are bound to the fields of this object, so invoice passes it on with
    // what the user entered, without copying anything first.
    AutomaticRun run;
    bool directprint = true;

    bool initvar() override
    {
        // The proposed period starts thirty days back: opened on 31 March, the form shows 1 March
        // to 31 March.
        run.vandatum = today() - 30;
        run.totdatum = today();
        run.facturatieDatum = today();
        return true;
    }

    Layout layout() override
    {
        return Column{
            field("Vanaf datum", run.vandatum).named("txtVanDatum"),
            field("Tot datum", run.totdatum).named("txtTotDatum"),
            check("Enkel wegingen die nog niet gefact. zijn", run.controlegefact).named("chkControleGefact"),
            check("Facturen direct afdrukken", directprint).named("chkDirectPrint"),
            key("Enkel voor klant", run.klant, Klpx::lookup).named("keyKlant").dataform(forms::klanten),
            field("Datum facturatie", run.facturatieDatum).named("txtDatumFacturatie"),
            okCancel([this] { return invoice(); }),
        };
    }

    // Asks for missing prices, makes the invoices, offers failed prints again and then shows the
    // list, in that order. It returns true on every path; a cancelled price dialog returns before
    // any invoice is made.
    bool invoice()
    {
        vwpDoc = "F";
        std::vector<Weeg> unpriced = unpricedWeighings(run);
        // With the setting off nothing is asked, and the run goes ahead with the weighings still
        // unpriced.
        if (!unpriced.empty() && sysvar.factupdprz) {
            PriceDialog prices(unpriced);
            if (!runModal(prices))
                return true;
            // runInvoicing is given the run and not this vector, so the new prices have to be
            // stored before it starts.
            storePrices(unpriced);
        }
        QStringList notPrinted;
        // A failed print is only noted here, so that no question interrupts the run. Without
        // direct printing the list stays empty and reprint asks nothing.
        const RunOutcome outcome = runInvoicing(run, [&](const QString& number) {
            if (directprint && !printInvoice("F", number))
                notPrinted << number;
        });
        // Only exactly one invoice has the singular text; none at all is reported as "0 facturen
        // aangemaakt".
        Dsp_Message(outcome.numbers.size() == 1 ? translated("1 factuur aangemaakt")
                                                : translated("%1 facturen aangemaakt").arg(outcome.numbers.size()));
        reprint(notPrinted);
        if (!outcome.invoiced.empty()) {
            RunList list;
            list.invoiced = outcome.invoiced;
            list.billed = outcome.billed;
            runModal(list, {xDate(run.vandatum, DateLayout::ShortSlashes) + " - " +
                                xDate(run.totdatum, DateLayout::ShortSlashes),
                            false});
        }
        return true;
    }

    /// A print that failed is told, and can be tried again; the invoices are made whatever comes of it.
    static void reprint(QStringList numbers)
    {
        // Each round offers only what failed in the round before: if 102 alone fails again out of
        // 101, 102 and 103, the next question names just 102. The loop ends when everything is
        // printed or the user declines.
        while (!numbers.isEmpty() && confirm(translated("Deze facturen werden niet afgedrukt: %1\nOpnieuw afdrukken ?")
                                                 .arg(numbers.join(", ")))) {
            QStringList failed;
            for (const QString& number : numbers) {
                if (!printInvoice("F", number))
                    failed << number;
            }
            numbers = failed;
        }
    }
};

} // namespace

void registerAutomaticRunForms()
{
    // PriceDialog is not registered with these two, because its constructor needs the vector of
    // weighings; invoice constructs it directly.
    registerForm<RunForm>(forms::factuur_facturatie_wegingen);
    registerForm<RunList>(forms::factuur_facturatie_wegingen_print_globaal);
}

} // namespace quendral
