// The print of warehouse notes, "prtmag", and the search of their numbers.

#include "invoicing/orders/warehouse_note_forms.h"
#include "invoicing/form_names.h"
#include "invoicing/rules/document_number.h"
#include "invoicing/rules/warehouse_note_print.h"
#include "lib/text/text.h"
#include "platform/db/data.h"
#include "printing/print_forms.h"
#include "schema/f_magpx.h"
#include "ui/search/column_search.h"

namespace quendral {
namespace {

/// Prints a range of warehouse notes, each sorted for picking; one printed on paper is marked as such.
class WarehouseNotePrint final : public tmqprintform {
public:
    WarehouseNotePrint() : tmqprintform("Afdrukken Magazijnbons")
    {
        rename(forms::prtmag);
        rapport = "magbon";
        bestandscode = "MAG";
        directcloseparameter = true;
        allowemail = false;
    }

private:
    QString sel_vanfak, sel_totfak;

    bool initvar() override
    {
        sel_vanfak = sel_totfak = givenDocumentNumber(parameter(1));
        return tmqprintform::initvar();
    }

    Layout selectie() override
    {
        return Column{
            key("Van bon", sel_vanfak, F_magpx::lookup).named("keyVan").mask(QString(documentNumberDigits, u'9')),
            key("Tot bon", sel_totfak, F_magpx::lookup).named("keyTot").mask(QString(documentNumberDigits, u'9')),
        };
    }

    void Command1() override
    {
        const qint64 from = sel_vanfak.toLongLong();
        const qint64 to = std::max(from, sel_totfak.toLongLong());
        for (qint64 number = from; number <= to; ++number) {
            const QString code = NullLead(number, documentNumberDigits);
            auto data = warehouseNoteReportData(code);
            if (!data)
                continue;
            data->set("sel_vanfak", sel_vanfak).set("sel_totfak", sel_totfak);
            // Named as its title says, so that its preview, print job and file are known by its number.
            bijlage_naam = translated("Magazijnbon") + " " + code;
            const QString customer = find(F_magpx::code, code).value_or(F_magpx()).mg_klt;
            if (print(*data, {.klt = customer}) && output_type == Output::Printer)
                markWarehouseNotePrinted(code);
        }
    }
};

} // namespace

void registerWarehouseNoteForms()
{
    registerForm(forms::prtmag, [] { return std::make_unique<WarehouseNotePrint>(); }, {"00000001"});
    registerSearch(forms::sermag, [] {
        return ColumnSearch{
            .caption = "Opzoeken magazijnbons",
            .index = F_magpx::code,
            .columns = {column(&F_magpx::mg_code).order(F_magpx::code).nullleadpos(documentNumberDigits),
                        column(&F_magpx::mg_naam), column(&F_magpx::mg_klt).order(F_magpx::klant),
                        column(&F_magpx::mg_dat), column(&F_magpx::mg_levad)}};
    });
}

} // namespace quendral
