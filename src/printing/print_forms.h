#pragma once

// All that the print dialog of a list or a document needs.

#include "platform/db/data.h"
#include "printing/dialogs/tmqmultiprint.h"
#include "printing/dialogs/tmqprintform.h"
#include "ui/forms.h"
