#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

inline constexpr FormRef sysqndl{u"sysqndl"};
inline constexpr FormRef sysqndl2{u"sysqndl2"};
inline constexpr FormRef systeem{u"systeem"};
/// The mail server over which the program sends what needs no user ("Email configuratie").
inline constexpr FormRef tmq_email_cdo_parameters{u"tmq_email_cdo_parameters"};
inline constexpr FormRef syswg{u"syswg"};

} // namespace quendral::forms
