#pragma once

#include "settings/frame/settings_pages.h"

namespace quendral {

/// The e-mail of weighings.
class MailPages : public SettingsPages {
public:
    using SettingsPages::SettingsPages;

    /// The server or profile, and the message.
    Layout message();
    /// The days and times at which it is sent.
    Layout schedule();
};

} // namespace quendral
