#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

inline const FormRef chpw{"chpw"};
inline const FormRef command{"command"};
inline const FormRef dossiers{"dossiers"};
inline const FormRef licqndl{"licqndl"};
inline const FormRef login{"login"};
inline const FormRef menudefine{"menudefine"};
inline const FormRef permis{"permis"};
inline const FormRef propadv{"propadv"};
inline const FormRef repair{"repair"};
inline const FormRef timed_message{"timed_message"};
inline const FormRef tmqabout{"tmqabout"};
inline const FormRef tmqopties{"tmqopties"};
inline const FormRef tmquserlog{"tmquserlog"};
inline const FormRef tmquserlog_message{"tmquserlog_message"};
inline const FormRef users{"users"};
inline const FormRef usrgrp{"usrgrp"};
inline const FormRef vertaal{"vertaal"};
inline const FormRef vertaaldb{"vertaaldb"};

// Searches and filter forms.
inline const FormRef seruser{"seruser"};
inline const FormRef serusgrp{"serusgrp"};

} // namespace quendral::forms
