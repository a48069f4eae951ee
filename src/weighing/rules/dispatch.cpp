/*
 * Picks the form that the active edition or the settings prescribe for a task, and opens it. An
 * edition may have no form for a role: the card and the soil project are then not opened, while
 * the consultation falls back on the general form.
 */
#include "weighing/rules/dispatch.h"

#include "lib/editions/edition.h"
#include "lib/interaction/forms.h"
#include "lib/settings/sysvar.h"
#include "ui/form/form_registry.h"
#include "ui/form/tmqform.h"
#include "weighing/form_names.h"
#include "weighing/rules/weighing_places.h"

#include <QWidget>

namespace quendral {

void declareWeighingPlaces()
{
    declarePlace(places::cardDeliveryNote);
    declarePlace(places::consultationButtons);
}

tmqform* weeg_fiche(const QString& code, bool modal, bool hidden)
{
    const FormRef name = editionForm(FormRole::Card);
    if (name.isEmpty() || activateForm(forms::weeg_fiche))
        return nullptr;
    // A hidden card is opened without modal, because the caller has to get it back while it is
    // still open.
    openForm(name, {code, modal && !hidden});
    // The card is looked up again, as a modal one may already be closed when openForm returns.
    tmqform* card = findOpenForm(name);
    if (card && hidden)
        card->outerWindow()->hide();
    return card;
}

void QernaWeeg(const QString& code)
{
    if (const FormRef card = editionForm(FormRole::Card))
        DoForm(card, {.code = code});
}

void weeg_consultatie()
{
    const FormRef own = editionForm(FormRole::Consultation);
    openForm(own && isFormRegistered(own) ? own : forms::weeg_consultatie);
}

QString weeg_consultatie_filter()
{
    return editionForm(FormRole::ConsultationFilter).name();
}

FormRef QernaGrond(bool nameOnly)
{
    const FormRef form = editionForm(FormRole::SoilProject);
    if (form && !nameOnly)
        DoForm(form);
    return form;
}

void qernaWeegTS()
{
    if (sysvar.qerna_touchscreen_zedra)
        openForm(forms::touchscreen_zedra);
    else
        openForm(sysvar.qerna_touchscreen_nieuw ? forms::touchscreen_qerna : forms::inputbadge);
}

} // namespace quendral
