#pragma once

namespace quendral {

/// The small forms that screens and stations open by name; part of registerWeighing().
///
/// - "overladen" (overloaded), with a message, gross, tare, net, maximum gross and maximum net: "JA" or "NEE".
/// - "opntarra" (take over the tare), with the known tare: the tare to use, or 0.
/// - "weeg_tarra_aanpassen" (adjust the tare): the same, but its close box takes the tare over too.
/// - "quendral_signpad", with the weighing number: 0 once signed, -1 when the user went back.
/// - "weegvar_definities": the site's weighing variables.
void registerWeighingDialogs();

} // namespace quendral
