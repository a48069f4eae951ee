/*
 * Defines the data form for hauliers and registers it with a column search on the same table. The
 * form binds one Transp row, and the controls of its layout edit the fields of that row directly.
 * Printing is handed to the form named in the constructor's options.
 */
#include "masterdata/form_names.h"
#include "masterdata/parties/parties.h"
#include "masterdata/parties/party_fields.h"
#include "schema/transp.h"
#include "ui/data_forms.h"
#include "weighing/form_names.h"

namespace quendral {
namespace {

/// The hauliers, under codes that the user chooses.
class TranspForm final : public tmqdataform {
public:
    TranspForm()
        : tmqdataform("Transporteursbestand", Transp::lookup,
                      {.printing = {.afdform = forms::prttransp}, .direct_search = {.enable = true}})
    {
    }

private:
    // The controls refer to fields of this row, so it is bound as a member, before layout() can
    // use it.
    Transp& r = bind<Transp>();

    Layout layout() override
    {
        return Column{
            masterKey(r.tr_cod),
            field(r.tr_naam),
            field(r.tr_straat),
            postnr("Gemeente", r.tr_pnr, r.tr_wpl),
            field(r.tr_tel),
            field(r.tr_fax),
            field("BTW Nummer", r.tr_rek),
            regionKey(*this, r.tr_sector),
            field("Vedizizucode", r.tr_vedizizu),
            field("Vedizizu contract", r.tr_fostcontract),
            check(r.tr_eigen_vervoer),
            memo(r.tr_info),
        };
    }
};

} // namespace

void registerTransporters()
{
    registerForm<TranspForm>(forms::transp);
    registerSearch(forms::sertransp, [] {
        // The search is set up on the code index. The name column brings an index of its own to
        // order by, while the street column has none.
        return ColumnSearch{.caption = "Opzoeken transporteurs",
                            .index = Transp::code,
                            .regfrm = "SRTRSP",
                            .columns = {column(Transp::lookup).width(9),
                                        column("Transporteurnaam", &Transp::tr_naam).order(Transp::naam),
                                        column("Straatnaam", &Transp::tr_straat)}};
    });
}

} // namespace quendral
