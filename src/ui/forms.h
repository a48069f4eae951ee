#pragma once

// All that an ordinary form needs.

#include "lib/interaction/forms.h"
#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "ui/controls/button.h"
#include "ui/controls/choice_controls.h"
#include "ui/controls/date_fields.h"
#include "ui/controls/simple_controls.h"
#include "ui/controls/text_box.h"
#include "ui/form/form_registry.h"
#include "ui/form/tmqform.h"
#include "ui/grid/grid.h"
#include "ui/key/composites.h"
#include "ui/key/key_input.h"
