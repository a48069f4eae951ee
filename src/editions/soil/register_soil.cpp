#include "editions/soil/register_soil.h"

#include "editions/soil/form_names.h"
#include "editions/soil/soil_forms.h"
#include "editions/soil/soil_mail.h"
#include "lib/editions/edition.h"
#include "masterdata/soil/soil_places.h"
#include "weighing/form_names.h"

namespace quendral {
namespace {

/// Soil brought in and taken out for projects, lots and merge projects, on forms of its own.
class Soil final : public Edition {
public:
    QString name() const override { return "grondrecyclage"; }
    QString offeredAs() const override { return "Grond recyclage"; }

private:
    void fill(Extensions& places) override
    {
        places.form(FormRole::Screen, forms::grondrecyclage_weeg_uitvoeren);
        places.form(FormRole::Card, forms::grondrecyclage_weeg_fiche);
        places.form(FormRole::SoilProject, forms::grondrecyclage_weeg_grond);
        places.form(FormRole::Consultation, forms::grondrecyclage_weeg_consultatie);
        places.form(FormRole::ConsultationFilter, forms::grondrecyclage_weeg_consultatie_filter);
        places.fill(places::soilProjectDocuments, true);
    }
};

} // namespace

void registerSoil()
{
    registerEdition(std::make_unique<Soil>());
    // Always: other forms open these by name, whichever edition is chosen.
    registerSoilScreen();
    registerSoilRecords();
    registerSoilProjectForm();
    registerMergeProjects();
    registerLots();
    registerSoilMail();
    registerSoilDocuments();
    registerSoilLists();
    registerProjectLots();
    registerProductReplacement();
    registerLotDocuments();
    registerDocumentCopies();
}

} // namespace quendral
