#include "platform/base/os/font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace quendral {

std::future<void> readFontConfigurationAhead()
{
    // What fails here fails again, with its message, when Qt reads the configuration itself.
    return std::async(std::launch::async, [] { FcInit(); });
}

} // namespace quendral
