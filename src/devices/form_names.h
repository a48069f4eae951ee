#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

inline constexpr FormRef commcent{u"commcent"};
inline constexpr FormRef tmqcom{u"tmqcom"};
inline constexpr FormRef tmqkeyboardform{u"tmqkeyboardform"};
// The kiosks' keyboards, which answer the same calls.
inline constexpr FormRef touchscreen_qerna_keyboard{u"touchscreen_qerna_keyboard"};
inline constexpr FormRef touchscreen_osterwijn_keyboard{u"touchscreen_osterwijn_keyboard"};
inline constexpr FormRef touchscreen_zedra_keyboard{u"touchscreen_zedra_keyboard"};

// The windows that let a technician look at the communication without the centre.
/// A terminal on the weighing system's serial line.
inline constexpr FormRef communicatie{u"communicatie"};
/// A TCP listener.
inline constexpr FormRef server{u"server"};
/// The hub's message log.
inline constexpr FormRef output{u"output"};
/// A serial port test.
inline constexpr FormRef testcomm{u"testcomm"};
/// A TCP client for indicators on TCP.
inline constexpr FormRef tcp_test{u"tcp_test"};

// Named here and not in this program: opening one tells the user that it does not exist.
/// The window of the plant's own communication line.
inline constexpr FormRef commdravo{u"commdravo"};
/// The window of a tag reader on the network.
inline constexpr FormRef tagreader_tcp{u"tagreader_tcp"};
/// The window of a touch display at a lane.
inline constexpr FormRef touchdisplay{u"touchdisplay"};
/// The window of an indicator on the network.
inline constexpr FormRef aanduider_tcp{u"aanduider_tcp"};
inline constexpr FormRef aanduider_hovecht{u"Aanduider_hovecht"};
inline constexpr FormRef aanduider_hovecht2{u"Aanduider_hovecht2"};
inline constexpr FormRef aanduidersterbold{u"AanduiderSterbold"};
inline constexpr FormRef aanduiderquivelcal{u"AanduiderQuivelCal"};
inline constexpr FormRef aanduiderquivelprod{u"AanduiderQuivelProd"};
/// The window of a badge reader that checks its badges.
inline constexpr FormRef badgeread_controle{u"badgeread_controle"};

// Dialogs that forms make themselves and do not register. Their names carry their rights, translations and stored
// properties.
/// A page of large buttons to choose from on a touch terminal.
inline constexpr FormRef tmqtouchscreen{u"tmqtouchscreen"};
/// The same on a tablet.
inline constexpr FormRef tmqtouchscreenipad{u"tmqtouchscreenipad"};

} // namespace quendral::forms
