#include "platform/base/early/font_configuration.h"

#include "platform/base/early/early_start.h"

#include <fontconfig/fontconfig.h>

namespace quendral {

void readFontConfiguration()
{
    // Where the program was started by `quendral`, it began reading it before the program was loaded.
    if (!waitForFontsReadEarly())
        FcInit();
}

} // namespace quendral
