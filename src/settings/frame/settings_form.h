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

/// The widest that a label of a settings form may be, in characters: a longer one, as many are in French, wraps onto a
/// second line, so that the pages stand beside the stations' dock.
constexpr int settingsCaptionWidth = 32;

/// The base of the settings forms. Their controls edit the live settings, so a change holds at once. "Ok" stores
/// the settings, and says which changes wait for the next start. Closed in another way after a change, the form asks
/// whether to store the changes or put the settings back as they were.
class SettingsForm : public tmqform {
public:
    using tmqform::tmqform;

    /// A drop-down list, "cbo" and the name, above the page that it chooses.
    Layout subPages(const QString& name, const std::vector<SubPage>& pages);

protected:
    /// With a cancel button beside "OK", which Esc presses too.
    void withCancel() { m_cancellable = true; }

    bool Init() override;
    Layout frame(Layout content) override;
    void closeRequested() override;
    /// Raises when that fails, which keeps the form open.
    virtual void store();

private:
    void focusInside(const PageRef& page);
    /// Stores, and tells what waits for a restart.
    void storeChanges();
    /// The settings that differ from what they held when the form opened.
    std::vector<const Setting*> changedSettings() const;
    void putBack();

    std::vector<std::pair<const Setting*, Value>> m_before;
    bool m_cancellable = false;
};

/// The language and the device tables are read once, after the log-in.
bool takesEffectAtStart(const Setting& setting);

} // namespace quendral
