#pragma once

#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "ui/forms.h"

namespace quendral {

/// One of the pages between which a drop-down list chooses.
struct SubPage {
    QString caption;
    Layout content;
    bool offered = true;
    /// Choosing it moves the focus from the list to its first field.
    bool takesFocus = true;
};

/// The base of the settings forms. Their controls edit the live settings, so a change holds at once. "Ok" stores
/// the settings; closing in another way stores nothing and puts nothing back.
class SettingsForm : public tmqform {
public:
    using tmqform::tmqform;

    /// A drop-down list, "cbo" and the name, above the page that it chooses.
    Layout subPages(const QString& name, const std::vector<SubPage>& pages);

protected:
    Layout frame(Layout content) override;
    /// Raises when that fails, which keeps the form open.
    virtual void store();

private:
    void focusInside(const QString& page);
};

} // namespace quendral
