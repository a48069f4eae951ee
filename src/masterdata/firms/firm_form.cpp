#include "masterdata/firms/firms.h"

#include "lib/appl/firms.h"
#include "masterdata/form_names.h"
#include "schema/firma.h"
#include "schema/prttkt.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

/// The firms that share the dossier, each with its own counters and journals (dagboek). The rest of the program sees
/// a change as it is saved: the forms opened since offer it and the numbering takes its counters, on every workstation.
class FirmForm final : public tmqdataform {
public:
    FirmForm() : tmqdataform("Firma's", Firma::lookup) {}

private:
    Firma& r = bind<Firma>();

    Layout layout() override
    {
        return Column{
            masterKey(r.fi_code).mask("999999"),
            field(r.fi_naam),
            choice("Afdrukinstellingen", r.fi_afdruk, rowsOf(&Prttkt::pt_code, &Prttkt::pt_naam)),
            Group{"Nummering", numberRange("Factuurcode", r.fi_factuur_code), numberRange("Weegcode", r.fi_weeg_code),
                  numberRange("Klantcode", r.fi_klant_code), numberRange("Kredietnota", r.fi_kn_code),
                  numberRange("Grondcode (AV)", r.fi_grondav_code), numberRange("Grondcode (AF)", r.fi_grondaf_code)},
            Group{"Boekhouding", field("$_term.dagboek fak", r.fi_dagboek_fak),
                  field("$_term.dagboek kn", r.fi_dagboek_kn)},
        };
    }

    void aftercreate() override { readFirms(); }
    void aftersave() override { readFirms(); }

    Layout numberRange(const QString& caption, QString& counterCode)
    {
        return Across{field(caption, counterCode),
                      lastNumberField("Laatste nummer", [&counterCode] { return counterCode; })
                          .named(r.fieldOf(&counterCode)->name + "_laatste")
                          .editableIn(FormStatus::Edit)};
    }
};

} // namespace

void registerFirms()
{
    registerForm<FirmForm>(forms::firma);
    registerSearch(forms::firma_search, [] {
        return ColumnSearch{.index = Firma::code,
                            .regfrm = "FIR",
                            .columns = {column(&Firma::fi_naam).order(Firma::naam), column(Firma::lookup)}};
    });
}

} // namespace quendral
