/*
 * Offers a button that opens a form for a pick-up, with true for a new weighing and
 * pickUpIndicator in place of an indicator's number.
 */
#include "weighing/screen/tmqolvaqtoolbar.h"

#include "lib/interaction/errors.h"
#include "ui/style/style.h"
#include "weighing/screen/tmqweeg.h"

namespace quendral {

tmqolvaqtoolbar::tmqolvaqtoolbar() : QToolBar("Toolbar1")
{
    setObjectName("olvaqtoolbar");
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addAction(themeIcon("document-new"), translated("Leveringsbon"), [] {
        reportingErrors([] { openForm("olvaq_weeg_uitvoeren", {true, pickUpIndicator}); });
    });
}

} // namespace quendral
