/*
 * Prints the log of the customer whose code the form is opened with, filtered by a type if one is
 * chosen. initvar() takes the code from the first parameter, and rows() builds the selection from
 * it and hands the rows over in date order.
 */
#include "archive/form_names.h"
#include "archive/register_archive.h"
#include "lib/appl/code_lists.h"
#include "platform/db/data.h"
#include "printing/print_forms.h"
#include "schema/klant_log.h"

namespace quendral {
namespace {

/// The log of one customer: notes, calls, letters, visits and stored files, oldest first, of one type or all.
class tmqklantlog_print final : public tmqmultiprint {
public:
    tmqklantlog_print()
    {
        windowing.modal = true;
        lists = {{"Logging klanten", "klanten_log"}};
    }

private:
    Layout selectie() override
    {
        // The empty first choice stands for all types: rows() adds no type condition for it.
        Choices types{Choice(Value(QString()), "")};
        for (const Code& type : lists::tLogTypes)
            types.push_back({type.code, type.text});
        return choice("Type", sel_type, types).named("sel_type");
    }

    bool initvar() override
    {
        sel_klant = parameter(1).toString();
        return tmqmultiprint::initvar();
    }

    ReportData rows() override
    {
        Where<Klant_log> selection = col(&Klant_log::kl_klant) == sel_klant;
        if (!sel_type.isEmpty())
            selection = selection && col(&Klant_log::kl_type) == sel_type;
        return gather(Query(Cursor(Klant_log::code).where(selection)).orderBy({&Klant_log::kl_datum}), "sqlKlant_Log");
    }

    QString sel_klant;
    QString sel_type;
};

} // namespace

void registerCustomerLogPrint()
{
    registerForm<tmqklantlog_print>(forms::klanten_log_print, {"000001"});
}

} // namespace quendral
