#include "masterdata/codes/codes.h"
#include "masterdata/form_names.h"
#include "platform/db/cursor.h"
#include "schema/ldpx.h"
#include "schema/popx.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

/// The countries by name, each standing for one of its fields. Those of a new dossier are named in the user's language.
Choices countriesAs(QString Ldpx::*stored)
{
    Choices countries;
    for (const Ldpx& country : Cursor(Ldpx::ldoms))
        countries.emplace_back(country.*stored, shippedName(country.ld_oms).toUpper());
    return countries;
}

/// Post codes, with a row for each municipality (gemeente) of a code.
class PostCodeForm final : public tmqdataform {
public:
    PostCodeForm() : tmqdataform("Postnummers", Popx::lookup, {.numbering = {.formfield = false}}) {}

private:
    Popx& r = bind<Popx>();

    Layout layout() override
    {
        return Column{masterKey(r.po_num), field(r.po_nam),
                      choice(r.po_land, [] { return countriesAs(&Ldpx::ld_btw); }).norequery()};
    }

    void initvalues() override { r.po_land = "BE"; }
};

} // namespace

ChoiceSource countryChoices()
{
    return readFromTables({&Ldpx::staticTable()}, [] { return countriesAs(&Ldpx::ld_cod); });
}

void registerPostCodes()
{
    registerForm<PostCodeForm>(forms::postnrs);
    registerSearch(forms::serpnr, [] {
        return ColumnSearch{.caption = "Opzoeken postnummers",
                            .index = Popx::pocod,
                            .regfrm = "SERPNR",
                            .columns = {column(&Popx::po_nam).order(Popx::pogem),
                                        column("PostNr", &Popx::po_num).order(Popx::pocod), column(&Popx::po_namf),
                                        column(&Popx::po_name)}};
    });
}

} // namespace quendral
