// Merge projects (samenvoegprojecten): their storage places, the soil projects in them, the municipalities they take
// soil from and the regions of those.

#include "editions/soil/form_names.h"
#include "editions/soil/soil_forms.h"
#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "masterdata/form_names.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/grond.h"
#include "schema/grond_samenvoegproject.h"
#include "schema/grond_samenvoegproject_stockageplaatsen.h"
#include "schema/popx.h"
#include "schema/samenvoegproject_gemeentes.h"
#include "schema/samenvoegproject_regios.h"
#include "ui/data_forms.h"
#include "ui/search/column_search.h"

namespace quendral {
namespace {

using StoragePlace = Grond_samenvoegproject_stockageplaatsen;
using Municipality = Samenvoegproject_gemeentes;
using Region = Samenvoegproject_regios;

class MergeProjectForm final : public tmqdataform {
public:
    MergeProjectForm()
        : tmqdataform("Samenvoegproject gronden", Grond_samenvoegproject::lookup, {.direct_search = {.enable = true}})
    {
        places.linefilter([](const StoragePlace& place) { return isBlank(place.gss_stockageplaats); });
        municipalities.linefilter([](const Municipality& m) { return isBlank(m.spg_postcode); });
        regions.linefilter([](const Region& region) { return isBlank(region.spr_code); });
    }

private:
    Grond_samenvoegproject& r = bind<Grond_samenvoegproject>();
    Lines<StoragePlace> places{&StoragePlace::gss_samenvoegproject, r.gs_code, &StoragePlace::gss_det};
    Lines<Municipality> municipalities{&Municipality::spg_samenvoegproject, r.gs_code};
    Lines<Region> regions{&Region::spr_samenvoegproject, r.gs_code};
    tmqbrowse* m_soilProjects = nullptr;

    Layout layout() override
    {
        return Column{masterKey("Code", r.gs_code),
                      field("Omschrijving", r.gs_omschrijving),
                      choice("Actieve stockageplaats", r.gs_stockageplaats, [this] { return namedPlaces(); })
                          .named("cbxStockageplaats")
                          .allowEmpty(),
                      check("Buiten gebruik", r.gs_buiten_gebruik),
                      Group{"Email Gegevens", field("Aan", r.gs_email_to), field("Aan (cc)", r.gs_email_cc),
                            field("Onderwerp", r.gs_email_onderwerp)},
                      Pages{storagePlacesPage(), soilProjectsPage(), municipalitiesPage(), regionsPage()}.named(
                          "frameProjectdetail")};
    }

    Layout storagePlacesPage()
    {
        return Page{"Stockageplaatsen", detail(places,
                                               {column("Stockageplaats", &StoragePlace::gss_stockageplaats),
                                                column("Omschrijving", &StoragePlace::gss_omschrijving)},
                                               Column{field("Stockageplaats", places->gss_stockageplaats),
                                                      field("Omschrijving", places->gss_omschrijving)})};
    }

    Layout soilProjectsPage()
    {
        grid(noSoilProjects(), {column("Omschrijving", &Grond::gr_oms), column("Klant", &Grond::gr_klnam)})
            .named("grdGronden")
            .as(m_soilProjects)
            .onChosen([this] {
                const auto chosen = m_soilProjects->current<Grond>();
                if (chosen && !isBlank(chosen->gr_code))
                    DoForm(forms::qerna_weeg_grond, {.code = chosen->gr_code});
            });
        return Page{"Gronden", *m_soilProjects};
    }

    Layout municipalitiesPage()
    {
        return Page{"Gemeentes",
                    detail(municipalities,
                           {column("Postcode", &Municipality::spg_postcode),
                            column("Gemeente", &Municipality::spg_gemeente), column("Regio", &Municipality::spg_regio)},
                           Column{key("Postcode", municipalities->spg_postcode, Popx::lookup)
                                      .named("keyPostnr")
                                      .mask("99999")
                                      .fills(municipalities->spg_gemeente),
                                  choice("Regio", municipalities->spg_regio, [this] { return savedRegions(); })
                                      .named("cbxRegios")
                                      .allowEmpty()})
                        .allowinsert(false)};
    }

    Layout regionsPage()
    {
        return Page{"Regios",
                    detail(regions,
                           {column("Regio", &Region::spr_code), column("Omschrijiving", &Region::spr_omschrijving)},
                           Column{field("Regio", regions->spr_code), field("Omschrijving", regions->spr_omschrijving)})
                        .allowinsert(false)};
    }

    static Cursor<Grond> noSoilProjects() { return Cursor(Grond::code).where(Condition::never()); }

    /// The storage places with a name, those added in this edit too.
    Choices namedPlaces() const
    {
        Choices named;
        for (const StoragePlace& place : places.all()) {
            if (!isBlank(place.gss_stockageplaats))
                named.emplace_back(Value(place.gss_det), place.gss_stockageplaats);
        }
        return named;
    }

    Choices savedRegions() const
    {
        Choices codes;
        for (const Region& region : Cursor(Region::code).range(r.gs_code))
            codes.emplace_back(Value(region.spr_code), region.spr_code);
        return codes;
    }

    void record_selected() override
    {
        m_soilProjects->setRows(isBlank(r.gs_code) ? noSoilProjects() : Cursor(Grond::samenvoeg).range(r.gs_code));
    }

    bool beforesave() override
    {
        QString newest;
        for (const StoragePlace& place : places.all()) {
            if (place.isNew() && !isBlank(place.gss_stockageplaats) && place.gss_det > newest)
                newest = place.gss_det;
        }
        if (!newest.isEmpty() && confirm(translated("Nieuwe stockageplaats als actieve stockageplaats instellen ?")))
            r.gs_stockageplaats = newest;
        return true;
    }
};

} // namespace

void registerMergeProjects()
{
    registerForm<MergeProjectForm>(forms::grondrecyclage_grond_samenvoegproject);
    registerSearch(
        forms::grondrecyclage_grond_samenvoegproject_search,
        {.caption = "Opzoeken samenvoegprojecten",
         .index = Grond_samenvoegproject::code,
         .regfrm = "SRSAMENV",
         .columns = {column("Code", &Grond_samenvoegproject::gs_code).order(Grond_samenvoegproject::code_act),
                     column("Omschrijving", &Grond_samenvoegproject::gs_omschrijving)
                         .order(Grond_samenvoegproject::oms_act)
                         .width(30)}});
}

} // namespace quendral
