/*
 * Gives each form of the module a compile-time constant, so that a mistyped name fails when
 * compiling and not when the form is opened.
 */
#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

// Each constant is spelled like its string, but the string is the name that opens the form. Being
// inline, the constants can be included in many sources without clashing.
inline constexpr FormRef chpw{u"chpw"};
inline constexpr FormRef command{u"command"};
inline constexpr FormRef dossiers{u"dossiers"};
inline constexpr FormRef licqndl{u"licqndl"};
inline constexpr FormRef login{u"login"};
inline constexpr FormRef menudefine{u"menudefine"};
inline constexpr FormRef permis{u"permis"};
inline constexpr FormRef propadv{u"propadv"};
inline constexpr FormRef repair{u"repair"};
inline constexpr FormRef timed_message{u"timed_message"};
inline constexpr FormRef tmqabout{u"tmqabout"};
inline constexpr FormRef tmqopties{u"tmqopties"};
inline constexpr FormRef tmquserlog{u"tmquserlog"};
inline constexpr FormRef tmquserlog_message{u"tmquserlog_message"};
inline constexpr FormRef users{u"users"};
inline constexpr FormRef usrgrp{u"usrgrp"};
inline constexpr FormRef vertaal{u"vertaal"};
inline constexpr FormRef vertaaldb{u"vertaaldb"};

// Searches and filter forms.
inline constexpr FormRef seruser{u"seruser"};
inline constexpr FormRef serusgrp{u"serusgrp"};

} // namespace quendral::forms
