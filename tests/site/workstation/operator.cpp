/*
 * Drives the weighing screen of one lane. `weigh` opens and fills it, and the screen then stays in
 * `m_screen` until `closeIdleScreen` finds that it no longer waits for a weight.
 */
#include "site/workstation/operator.h"

#include "lib/settings/ms_sys.h"
#include "schema/codes/weighing.h"
#include "site/workstation/office.h"
#include "support/ui/form_driver.h"
#include "ui/form/form_registry.h"
#include "weighing/form_names.h"

namespace quendral::site {
namespace {

FormArguments argumentsFor(const Crossing& crossing, int lane)
{
    // A later passage goes on with the weighing that the first one left open.
    if (crossing.passage > 0)
        return {false, lane, openWeighingOf(crossing.truck)};
    if (crossing.truck.hasKnownTare)
        return {true, lane, WeegType::Second, crossing.truck.plate};
    return {true, lane};
}

bool awaitsWeight(const FormDriver& screen)
{
    // The waiting state is known only by the Dutch text on the label, so a change of that wording
    // would get waiting screens cancelled.
    return screen.control("weights").widget()->findChild<QLabel*>("state")->text().startsWith("Wachten");
}

} // namespace

void Operator::weigh(const Crossing& crossing)
{
    const Truck& truck = crossing.truck;
    ms_weegsoort = truck.soort();
    m_screen = createForm(forms::weeg);
    if (!showWithoutWaiting(*m_screen, argumentsFor(crossing, m_lane)))
        return;

    const FormDriver screen(*m_screen);
    // With a known tare the plate has already gone in with the arguments.
    if (crossing.passage == 0) {
        if (!truck.hasKnownTare)
            screen.enter("keyNummerplaat", truck.plate);
        screen.enter("keyKlantLeverancier", truck.customer).enter("keyProdukt", truck.product);
    }
    screen.press(Qt::Key_PageDown);
}

void Operator::closeIdleScreen()
{
    if (!m_screen)
        return;
    const FormDriver screen(*m_screen);
    if (screen.isOpen() && awaitsWeight(screen))
        return;
    if (screen.isOpen())
        screen.click("btnAnnuleren");
    m_screen.reset();
    // Carries out postponed deletions now, without waiting for an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace quendral::site
