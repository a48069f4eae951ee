#pragma once

#include "devices/forms/touch_paging.h"
#include "ui/form/tmqform.h"

namespace quendral {

/// Pages of large buttons over the main window, for the touch terminals. Add the choices, call makescreen(), run it
/// modally and read its result(): the code that was chosen, or nothing.
/// The room that touch pages share out: that of the desk beside the stations' dock, where they open; over a window
/// that fills the screen, such as the driver's kiosk, the main window's or else that window's; else the screen's.
QSize roomForTouchPages();

/// What both forms of touch pages share: F9 leaves, and a press chooses or turns to another page.
class TouchChoiceForm : public tmqform {
protected:
    using tmqform::tmqform;

    bool initvar() override;
    void press(const QString& tag);
    /// The buttons of the page shown.
    virtual void fill() = 0;

    TouchPaging m_paging;
    QString m_title;
    TouchGrid* m_grid = nullptr;
};

class tmqtouchscreen : public TouchChoiceForm {
public:
    tmqtouchscreen(int buttonwidth, int buttonheight);

    /// Set before the first makescreen(), they take the place of the sizes that the page was made with.
    int buttonwidth;
    int buttonheight;

    void addbutton(const QString& caption, const QString& code);
    /// The message becomes the title and, unless `hideLabel`, a heading. The first call fixes the layout; a later
    /// one changes only the title and builds the page shown again. False when there is nothing to choose.
    bool makescreen(const QString& message = {}, bool hideLabel = false);

    const TouchPaging& paging() const { return m_paging; }
    const TouchPageLayout& arrangement() const { return m_layout; }

private:
    Layout layout() override;
    void fill() override;

    TouchPageLayout m_layout;
    bool screeninit = false;
    QString m_heading;
};

/// The same pages on a tablet, in a form of fixed size, with the same result.
class tmqtouchscreenipad : public TouchChoiceForm {
public:
    tmqtouchscreenipad(int buttonwidth, int buttonheight);

    /// With `noCaption`, a button that has a picture shows only that.
    void addbutton(const QString& caption, const QString& code, const QString& picture = {}, bool noCaption = false);
    /// The message becomes the title. False when there is nothing to choose.
    bool makescreen(const QString& message = {});

private:
    Layout layout() override;
    void fill() override;

    QSize m_buttonSize;
};

} // namespace quendral
