#pragma once

#include "devices/forms/touch_grid.h"
#include "ui/form/tmqform.h"

namespace quendral {

/// Pages of large buttons on a tablet. Add the choices, call makescreen(), run it modally and read
/// `appl.touchscreen_result`: the code that was chosen, or nothing.
class tmqtouchscreenipad : public tmqform {
public:
    tmqtouchscreenipad(int buttonwidth, int buttonheight);

    /// With `noCaption`, a button that has a picture shows only that.
    void addbutton(const QString& caption, const QString& code, const QString& picture = {}, bool noCaption = false);
    /// The message becomes the title. False when there is nothing to choose.
    bool makescreen(const QString& message = {});

private:
    Layout layout() override;
    bool initvar() override;
    void press(const QString& tag);
    void turnTo(int page);
    int buttonpages() const;

    QSize m_buttonSize;
    int buttoncolumns;
    int buttonrows;
    int buttoncurrentpage = 1;
    QList<TouchKey> tButtons;
    QString m_message;
    TouchGrid* m_grid = nullptr;
};

} // namespace quendral
