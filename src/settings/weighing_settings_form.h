#pragma once

#include "printing/setup/printer_setup.h"
#include "settings/pages/cycle_pages.h"
#include "settings/pages/device_pages.h"
#include "settings/pages/edition_pages.h"
#include "settings/pages/general_pages.h"
#include "settings/pages/mail_pages.h"
#include "settings/pages/ticket_pages.h"
#include "settings/pages/weighing_pages.h"

namespace quendral {

/// What the two forms of the weighing side share: the pieces from which each makes its own pages.
class WeighingSettingsForm : public SettingsForm {
protected:
    using SettingsForm::SettingsForm;

    /// Also stores this workstation's key for starting the communication centre.
    void store() override;

    DevicePages devices{*this};
    CyclePages cycle{*this};
    WeighingPages weighing{*this};
    TicketPages tickets{*this};
    EditionPages editions{*this};
    MailPages mail{*this};
    GeneralPages general{*this};
    tmqprtbstcode listPrinter{*this, "WEG"};
};

/// `sysqndl2`: the weighing settings, with devices on the network, the editions and the camera.
void registerWeighingSettings();
/// `sysqndl`: the communication settings, with line detection, touch displays and the printers of manual weighings.
void registerCommunicationSettings();

} // namespace quendral
