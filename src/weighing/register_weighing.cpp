#include "weighing/register_weighing.h"

#include "weighing/dialogs/dialogs.h"
#include "weighing/rules/expressions/functions.h"

namespace quendral {

void registerWeighing()
{
    registerWeighingFunctions();
    registerWeighingDialogs();
}

} // namespace quendral
