#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

inline const FormRef commcent{"commcent"};
inline const FormRef tmqcom{"tmqcom"};
inline const FormRef tmqkeyboardform{"tmqkeyboardform"};
// The kiosks' keyboards, which answer the same calls.
inline const FormRef touchscreen_qerna_keyboard{"touchscreen_qerna_keyboard"};
inline const FormRef touchscreen_osterwijn_keyboard{"touchscreen_osterwijn_keyboard"};
inline const FormRef touchscreen_zedra_keyboard{"touchscreen_zedra_keyboard"};

// The windows that let a technician look at the communication without the centre.
/// A terminal on the weighing system's serial line.
inline const FormRef communicatie{"communicatie"};
/// A TCP listener.
inline const FormRef server{"server"};
/// The hub's message log.
inline const FormRef output{"output"};
/// A serial port test.
inline const FormRef testcomm{"testcomm"};
/// A TCP client for indicators on TCP.
inline const FormRef tcp_test{"tcp_test"};

// Named here and not in this program: opening one tells the user that it does not exist.
/// The window of the plant's own communication line.
inline const FormRef commdravo{"commdravo"};
/// The window of a tag reader on the network.
inline const FormRef tagreader_tcp{"tagreader_tcp"};
/// The window of a touch display at a lane.
inline const FormRef touchdisplay{"touchdisplay"};
/// The window of an indicator on the network.
inline const FormRef aanduider_tcp{"aanduider_tcp"};
inline const FormRef aanduider_hovecht{"Aanduider_hovecht"};
inline const FormRef aanduider_hovecht2{"Aanduider_hovecht2"};
inline const FormRef aanduidersterbold{"AanduiderSterbold"};
inline const FormRef aanduiderquivelcal{"AanduiderQuivelCal"};
inline const FormRef aanduiderquivelprod{"AanduiderQuivelProd"};
/// The window of a badge reader that checks its badges.
inline const FormRef badgeread_controle{"badgeread_controle"};

// Dialogs that forms make themselves and do not register. Their names carry their rights, translations and stored
// properties.
/// A page of large buttons to choose from on a touch terminal.
inline const FormRef tmqtouchscreen{"tmqtouchscreen"};
/// The same on a tablet.
inline const FormRef tmqtouchscreenipad{"tmqtouchscreenipad"};

} // namespace quendral::forms
