#include "weighing/register_weighing.h"

#include "weighing/dialogs/dialogs.h"
#include "weighing/lists/register_lists.h"
#include "weighing/rules/expressions/functions.h"
#include "weighing/screen/register_screen.h"

namespace quendral {

void registerWeighing()
{
    registerWeighingFunctions();
    registerWeighingDialogs();
    registerWeighingScreen();
    registerLists();
}

} // namespace quendral
