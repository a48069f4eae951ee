#include "platform/base/os/font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace quendral {

void readFontConfiguration()
{
    FcInit();
}

} // namespace quendral
