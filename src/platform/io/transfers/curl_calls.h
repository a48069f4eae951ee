#pragma once

// The libcurl calls of the transfers, bound at their first use (see platform/base/os/deferred.h). A source file that
// includes this is named with quendral_defer(... curl) in CMakeLists.txt.

#include "platform/base/os/deferred.h"

#include <curl/curl.h>

namespace quendral {
namespace {

QUENDRAL_DEFERRED(curl_easy_cleanup);
QUENDRAL_DEFERRED(curl_easy_getinfo);
QUENDRAL_DEFERRED(curl_easy_init);
QUENDRAL_DEFERRED(curl_easy_perform);
QUENDRAL_DEFERRED(curl_easy_setopt);
QUENDRAL_DEFERRED(curl_easy_strerror);
QUENDRAL_DEFERRED(curl_slist_append);
QUENDRAL_DEFERRED(curl_slist_free_all);

/// Frees a handle or a list of libcurl when its `std::unique_ptr` goes.
struct Release {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace
} // namespace quendral
