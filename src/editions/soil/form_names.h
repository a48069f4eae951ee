#pragma once

#include "platform/base/form_ref.h"

// The forms of the soil-recycling edition, by the names under which they are opened.

namespace quendral::forms {

inline const FormRef grondrecyclage_weeg_uitvoeren{"grondrecyclage_weeg_uitvoeren"};
inline const FormRef grondrecyclage_weeg_fiche{"grondrecyclage_weeg_fiche"};
inline const FormRef grondrecyclage_weeg_grond{"grondrecyclage_weeg_grond"};
inline const FormRef grondrecyclage_weeg_consultatie_filter{"grondrecyclage_weeg_consultatie_filter"};

} // namespace quendral::forms
