#include "platform/base/os/font_configuration.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace quendral {
namespace {

/// The versions whose first use reads the configuration, then the descriptions of the files it offers, and then builds
/// the fonts, and whose current configuration holds a reference of its own.
bool readsAsKnown()
{
    const int version = FcGetVersion();
    return version >= 21391 && version < 21600;
}

/// Whether the configuration names a folder for the caches of the fonts.
bool hasCacheFolders(FcConfig* config)
{
    FcStrList* folders = FcConfigGetCacheDirs(config);
    if (!folders)
        return false;
    const bool some = FcStrListNext(folders) != nullptr;
    FcStrListDone(folders);
    return some;
}

} // namespace

FcConfig* loadFontConfiguration()
{
    if (!readsAsKnown() || std::getenv("FC_DEBUG"))
        return nullptr;
    FcConfig* config = FcConfigCreate();
    if (!config)
        return nullptr;
    if (!FcConfigParseAndLoad(config, nullptr, FcTrue) || !hasCacheFolders(config) || !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

void readFontConfiguration()
{
    if (FcConfig* config = loadFontConfiguration()) {
        FcConfigSetCurrent(config);
        FcConfigDestroy(config);
    }
    // Where the configuration was not set above, the library reads it its own way, and says what fails.
    FcInit();
}

} // namespace quendral
