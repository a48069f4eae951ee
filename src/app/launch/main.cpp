// `quendral` itself: a small program without Qt. Loading Qt and its libraries, and binding the program to them, takes
// the loader some milliseconds before the program could begin anything. The reading of the dossier's declarations and
// of the font configuration, which need nothing of Qt, go on meanwhile, on threads that are made before the program is
// loaded (while a library loads, no thread can be made). The program takes them over (see early_start.h).

#include "platform/base/early/early_start.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

/// The program's shared object, in the install's `lib` beside this program's `bin`.
std::string programLibrary()
{
    std::array<char, 4096> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    std::string folder = length > 0 ? std::string(path.data(), std::size_t(length)) : std::string();
    folder.erase(folder.find_last_of('/') + 1);
    return folder + "../lib/libquendral-program.so";
}

} // namespace

int main(int argc, char* argv[])
{
    quendral::startEarly(argc, argv);
    const std::string library = programLibrary();
    void* program = dlopen(library.c_str(), RTLD_NOW);
    using Entry = int (*)(int, char*[]);
    const auto entry = program ? reinterpret_cast<Entry>(dlsym(program, "quendral_main")) : nullptr;
    if (!entry) {
        std::fprintf(stderr, "quendral: %s\n", dlerror());
        return EXIT_FAILURE;
    }
    return entry(argc, argv);
}
