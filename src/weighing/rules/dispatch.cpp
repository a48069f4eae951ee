#include "weighing/rules/dispatch.h"

#include "lib/interaction/forms.h"
#include "lib/settings/sysvar.h"

namespace quendral {

bool isEdition(const QString& name)
{
    return sysvar.weeg_versie.trimmed().compare(name, Qt::CaseInsensitive) == 0;
}

QString editionForm(const QString& role)
{
    const QString edition = sysvar.weeg_versie.trimmed();
    return edition == "-" || edition.isEmpty() ? QString() : edition + role;
}

void weeg_fiche(const QString& code, bool modal)
{
    const QString card = editionForm("_weeg_fiche");
    if (!card.isEmpty() && !activateForm("weeg_fiche"))
        openForm(card, {code, modal});
}

void QernaWeeg(const QString& code)
{
    if (const QString card = editionForm("_weeg_fiche"); !card.isEmpty())
        DoForm(card, {.code = code});
}

void weeg_consultatie()
{
    const bool soil = isEdition("grondrecyclage");
    openForm(soil ? "grondrecyclage_weeg_consultatie" : "weeg_consultatie");
}

QString weeg_consultatie_filter()
{
    return editionForm("_weeg_consultatie_filter");
}

QString QernaGrond(bool nameOnly)
{
    const QString form = editionForm("_weeg_grond");
    if (!form.isEmpty() && !nameOnly)
        DoForm(form);
    return form;
}

void qernaWeegTS()
{
    if (sysvar.qerna_touchscreen_zedra)
        openForm("touchscreen_zedra");
    else
        openForm(sysvar.qerna_touchscreen_nieuw ? "touchscreen_qerna" : "inputbadge");
}

} // namespace quendral
