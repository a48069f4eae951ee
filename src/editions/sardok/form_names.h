#pragma once

#include "platform/base/form_ref.h"

// The forms of the intake site, by the names under which they are opened.

namespace quendral::forms {

/// The intake weighing screen, which the stations open under the site's menu.
inline constexpr FormRef weeg_sardok{u"weeg_sardok"};
/// The certificate types of the supplier on the screen.
inline constexpr FormRef serlvcer{u"serlvcer"};
/// The raw materials of the supplier on the screen.
inline constexpr FormRef serlvgr2{u"serlvgr2"};
/// The transporters of the supplier on the screen.
inline constexpr FormRef serlvtr{u"serlvtr"};
/// The qualities of the raw material on the screen.
inline constexpr FormRef serkwal{u"serkwal"};
/// The choices of its raw material and quality.
inline constexpr FormRef serkeuze{u"serkeuze"};
/// The origins of its supplier and raw material.
inline constexpr FormRef serafk{u"serafk"};
/// The countries of origin, and their data form.
inline constexpr FormRef serland{u"serland"};
inline constexpr FormRef landen{u"landen"};
/// The combinations that the screen checks, each a data form with a search over all its rows.
inline constexpr FormRef comlvgr{u"comlvgr"};
inline constexpr FormRef sercomlvgr{u"sercomlvgr"};
inline constexpr FormRef comlvcer{u"comlvcer"};
inline constexpr FormRef sercomlvcer{u"sercomlvcer"};
inline constexpr FormRef comlvtr{u"comlvtr"};
inline constexpr FormRef sercomlvtr{u"sercomlvtr"};
inline constexpr FormRef kwal{u"kwal"};
inline constexpr FormRef serkwal_alle{u"serkwal_alle"};
inline constexpr FormRef keuzes{u"keuzes"};
inline constexpr FormRef serkeuze_alle{u"serkeuze_alle"};
inline constexpr FormRef afkomst{u"afkomst"};
inline constexpr FormRef serafk_alle{u"serafk_alle"};

} // namespace quendral::forms
