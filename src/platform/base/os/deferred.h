#pragma once

#include <atomic>

// Some libraries bring dozens of others along, and most runs never call them. Linked in the ordinary way, they cost
// every start more time than opening the dossier does. A source file names such a library with quendral_defer() in
// its module's CMakeLists.txt, and each function that it calls with QUENDRAL_DEFERRED; the calls stay as they are.

namespace quendral {

/// Loads a shared library for good and finds a function in it. Raises Error when either is missing.
void* libraryFunction(const char* library, const char* name);

/// A function of a library that is loaded at the first call, on whatever thread.
template <class Function>
class Deferred {
public:
    constexpr Deferred(const char* library, const char* name) : m_library(library), m_name(name) {}

    /// This conversion is what makes it callable, with the function's own parameters.
    operator Function*() const
    {
        if (!m_function)
            m_function = reinterpret_cast<Function*>(libraryFunction(m_library, m_name));
        return m_function;
    }

private:
    const char* m_library;
    const char* m_name;
    mutable std::atomic<Function*> m_function = nullptr;
};

} // namespace quendral

/// Hides the library's declaration of a function behind a Deferred of the same name.
#define QUENDRAL_DEFERRED(name)                                                                                        \
    constinit const Deferred<decltype(::name)> name                                                                    \
    {                                                                                                                  \
        DEFERRED_LIBRARY, #name                                                                                        \
    }
