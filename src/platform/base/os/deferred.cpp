/*
 * Finds a library's function at run time, raising the loader's message on failure.
 */
#include "platform/base/os/deferred.h"

#include "platform/base/error.h"

#include <dlfcn.h>

namespace quendral {

void* libraryFunction(const char* library, const char* name)
{
    // Never closed, since callers keep the function's address.
    void* handle = ::dlopen(library, RTLD_LAZY);
    void* function = handle ? ::dlsym(handle, name) : nullptr;
    if (!function)
        throw Error("Een bibliotheek is niet geïnstalleerd\n" + QString::fromLocal8Bit(::dlerror()));
    return function;
}

} // namespace quendral
