#pragma once

// What the user is told of a transfer that failed: one sentence of our own for each way it can fail, about the kind
// of server it went to. libcurl's own words, which are English and technical, go only to the log.

#include "platform/io/transfers/http.h"

#include <curl/curl.h>

namespace quendral {

/// How a transfer failed, whatever its protocol.
enum class TransferFailure { Unreachable, Silent, LoginRefused, Insecure, Refused };

/// The sentences for one kind of server. They are Dutch, and translated where the error is shown.
struct ServerSentences {
    const char* notSet;
    const char* unreachable;
    const char* silent;
    const char* loginRefused;
    const char* insecure;
    /// What it would not take or give: the mail, the file.
    const char* refused;

    /// "host: De mailserver is niet bereikbaar".
    QString about(const QString& place, TransferFailure failure) const;
};

extern const ServerSentences mailServer;
extern const ServerSentences webServer;
extern const ServerSentences ftpServer;

/// What libcurl's outcome comes to; `httpStatus` is the code of the answer of an HTTP server that refused.
TransferFailure failureOf(CURLcode outcome, long httpStatus = 0);

} // namespace quendral
