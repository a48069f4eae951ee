#pragma once

// All that a data form, its detail lines and its search need.

#include "platform/db/data.h"
#include "ui/data/tmqdataform.h"
#include "ui/detail/tmqdatadetail.h"
#include "ui/forms.h"
#include "ui/search/column_search.h"
