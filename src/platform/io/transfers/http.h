#pragma once

#include "platform/base/clock.h"
#include "platform/base/error.h"

namespace quendral {

/// A server that cannot be reached, refuses or takes too long.
class TransferError : public Error {
public:
    using Error::Error;
};

/// The body of an HTTP or HTTPS address, never from a cache. A name and password in the address are used, and kept out
/// of error messages. It waits, so call it from background work. Raises TransferError for an address that is not set,
/// or a server that is not there, silent or refuses, in a sentence of our own; the library's words go to the log.
QByteArray httpGet(const QString& address, Milliseconds limit);

} // namespace quendral
