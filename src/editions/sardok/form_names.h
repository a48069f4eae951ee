#pragma once

#include "platform/base/form_ref.h"

// The forms of the intake site, by the names under which they are opened.

namespace quendral::forms {

/// The intake weighing screen, which the stations open under the site's menu.
inline const FormRef weeg_sardok{"weeg_sardok"};
/// The certificate types of the supplier on the screen.
inline const FormRef serlvcer{"serlvcer"};
/// The raw materials of the supplier on the screen.
inline const FormRef serlvgr2{"serlvgr2"};
/// The transporters of the supplier on the screen.
inline const FormRef serlvtr{"serlvtr"};
/// The qualities of the raw material on the screen.
inline const FormRef serkwal{"serkwal"};
/// The choices of its raw material and quality.
inline const FormRef serkeuze{"serkeuze"};
/// The origins of its supplier and raw material.
inline const FormRef serafk{"serafk"};
/// The countries of origin, and their data form.
inline const FormRef serland{"serland"};
inline const FormRef landen{"landen"};
/// The combinations that the screen checks, each a data form with a search over all its rows.
inline const FormRef comlvgr{"comlvgr"};
inline const FormRef sercomlvgr{"sercomlvgr"};
inline const FormRef comlvcer{"comlvcer"};
inline const FormRef sercomlvcer{"sercomlvcer"};
inline const FormRef comlvtr{"comlvtr"};
inline const FormRef sercomlvtr{"sercomlvtr"};
inline const FormRef kwal{"kwal"};
inline const FormRef serkwal_alle{"serkwal_alle"};
inline const FormRef keuzes{"keuzes"};
inline const FormRef serkeuze_alle{"serkeuze_alle"};
inline const FormRef afkomst{"afkomst"};
inline const FormRef serafk_alle{"serafk_alle"};

} // namespace quendral::forms
