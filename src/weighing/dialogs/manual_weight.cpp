/*
 * Lets an operator type up to two weights with their dates and times. The fields write straight
 * into `typed`, which askManualWeights() returns once the modal form has ended; callers should
 * test WegingOk before they use the weights.
 */
#include "weighing/dialogs/manual_weight.h"

#include "platform/base/clock.h"
#include "schema/weeg.h"
#include "ui/forms.h"
#include "weighing/form_names.h"

namespace quendral {

ManualWeights askManualWeights(const Weeg& wg)
{
    ManualWeightForm form;
    runModal(form, {wg.wg_wg1a, wg.wg_wg2a, wg.wg_wg1auur, wg.wg_wg1adat});
    return form.typed;
}

ManualWeightForm::ManualWeightForm() : tmqform("Gewicht manuele weging", {.windowing = {.modal = true}})
{
    rename(forms::wgmanueel);
}

Layout ManualWeightForm::line(const QString& caption, int number, Decimal& weight, Date& date, QString& time)
{
    const QString n = QString::number(number);
    // The second weight's field is remembered, so that initvar() can put the cursor there; the
    // layout must therefore be built first.
    tmqtextbox& weightField = field(caption, weight).named("gewicht" + n).mask("999999").large().unit("kg");
    if (number == 2)
        m_secondWeight = &weightField;
    return Across{weightField, dateField("", date).named("dat" + n),
                  timeField("", time).named("uur" + n).withSeconds()};
}

Layout ManualWeightForm::layout()
{
    return Column{Matrix{{"Gewicht", "Datum", "Uur"},
                         line("1st Weging", 1, typed.gewicht1, typed.dat1, typed.uur1),
                         line("2de Weging", 2, typed.gewicht2, typed.dat2, typed.uur2)},
                  okCancel([this] { typed.WegingOk = true; }, [this] { typed.gewicht1 = typed.gewicht2 = 0; })};
}

bool ManualWeightForm::initvar()
{
    const DateTime moment = now();
    // Replaces the whole record, which also resets WegingOk to false. Both lines start at the
    // present moment; a first weight that is already known gets its stored time and date back
    // below, and typing then starts at the second.
    typed = {parameter(1).number(), moment.date(), moment.timeText(),
             parameter(2).number(), moment.date(), moment.timeText()};
    if (!typed.gewicht1.isZero()) {
        typed.uur1 = parameter(3).text();
        typed.dat1 = parameter(4).date();
        m_secondWeight->setFocus();
    }
    return true;
}

} // namespace quendral
