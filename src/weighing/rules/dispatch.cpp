#include "weighing/rules/dispatch.h"

#include "lib/interaction/forms.h"
#include "lib/settings/edition.h"
#include "lib/settings/sysvar.h"
#include "ui/form/form_registry.h"
#include "ui/form/tmqform.h"
#include "weighing/form_names.h"

#include <QWidget>

namespace quendral {

bool isPemraSite()
{
    return sysvar.user_import_routine.trimmed().toUpper() == "PEMRA";
}

tmqform* weeg_fiche(const QString& code, bool modal, bool hidden)
{
    const FormRef name = FormRef::fromData(editionForm("_weeg_fiche"));
    if (name.isEmpty() || activateForm(forms::weeg_fiche))
        return nullptr;
    openForm(name, {code, modal && !hidden});
    tmqform* card = findOpenForm(name);
    if (card && hidden)
        card->outerWindow()->hide();
    return card;
}

void QernaWeeg(const QString& code)
{
    if (const QString card = editionForm("_weeg_fiche"); !card.isEmpty())
        DoForm(FormRef::fromData(card), {.code = code});
}

void weeg_consultatie()
{
    const bool soil = isEdition("grondrecyclage");
    openForm(soil ? forms::grondrecyclage_weeg_consultatie : forms::weeg_consultatie);
}

QString weeg_consultatie_filter()
{
    return editionForm("_weeg_consultatie_filter");
}

FormRef QernaGrond(bool nameOnly)
{
    const FormRef form = FormRef::fromData(editionForm("_weeg_grond"));
    if (!form.isEmpty() && !nameOnly)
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
