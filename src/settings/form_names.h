#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

inline const FormRef sysqndl{"sysqndl"};
inline const FormRef sysqndl2{"sysqndl2"};
inline const FormRef systeem{"systeem"};
/// The mail server over which the program sends what needs no user ("Email configuratie").
inline const FormRef tmq_email_cdo_parameters{"tmq_email_cdo_parameters"};
inline const FormRef syswg{"syswg"};

} // namespace quendral::forms
