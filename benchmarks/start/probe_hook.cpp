// The part of a probe that is preloaded into the program it times. It needs nothing of Qt to load, so that a program
// that loads Qt only later, with work going on beside it, starts as it would without the probe. It stands in for
// QApplication's constructors: once the program's own has made the application, and before any event is handled,
// it loads the probe's watch (PROBE_WATCH, a module linked to Qt, which is loaded by then) from its own folder and
// calls the watch's `installWatch`. A program that never makes a QApplication never gets the watch.

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>

namespace {

using Constructor = void (*)(void* self, int& argc, char** argv, int flags);

/// Where the probe cannot do its part, the program must not run on unwatched: the figure waits for it.
[[noreturn]] void fail(const char* what, const char* why)
{
    std::fprintf(stderr, "probe: %s: %s\n", what, why != nullptr ? why : "not found");
    _exit(127);
}

/// Qt's own constructor `name`: the next definition after this one, or, where the program opened Qt for itself
/// alone (not in the order that RTLD_NEXT follows), the one in the widgets' library that it opened.
Constructor qtConstructor(const char* name)
{
    void* found = dlsym(RTLD_NEXT, name);
    if (found == nullptr) {
        void* widgets = dlopen("libQt6Widgets.so.6", RTLD_LAZY | RTLD_NOLOAD);
        found = widgets != nullptr ? dlsym(widgets, name) : nullptr;
    }
    if (found == nullptr)
        fail(name, dlerror());
    return reinterpret_cast<Constructor>(found);
}

bool watching = false;

void loadWatch()
{
    if (watching)
        return;
    watching = true;
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&loadWatch), &self) == 0 || self.dli_fname == nullptr)
        fail(PROBE_WATCH, "the probe does not know its own folder");
    const char* slash = std::strrchr(self.dli_fname, '/');
    const int folder = slash == nullptr ? 0 : int(slash - self.dli_fname + 1);
    char path[PATH_MAX];
    if (std::snprintf(path, sizeof path, "%.*s%s", folder, self.dli_fname, PROBE_WATCH) >= int(sizeof path))
        fail(PROBE_WATCH, "the probe's folder is too long a path");
    void* watch = dlopen(path, RTLD_LAZY | RTLD_LOCAL);
    if (watch == nullptr)
        fail("the watch", dlerror());
    auto* install = reinterpret_cast<void (*)()>(dlsym(watch, "installWatch"));
    if (install == nullptr)
        fail(path, dlerror());
    install();
}

} // namespace

// QApplication::QApplication(int&, char**, int), as the complete object's constructor (`QApplication app(...)`) and as
// the base object's (a class derived from QApplication).
extern "C" void completeApplication(void* self, int& argc, char** argv,
                                    int flags) __asm__("_ZN12QApplicationC1ERiPPci");
extern "C" void baseApplication(void* self, int& argc, char** argv, int flags) __asm__("_ZN12QApplicationC2ERiPPci");

extern "C" void completeApplication(void* self, int& argc, char** argv, int flags)
{
    qtConstructor("_ZN12QApplicationC1ERiPPci")(self, argc, argv, flags);
    loadWatch();
}

extern "C" void baseApplication(void* self, int& argc, char** argv, int flags)
{
    qtConstructor("_ZN12QApplicationC2ERiPPci")(self, argc, argv, flags);
    loadWatch();
}
