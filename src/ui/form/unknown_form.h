#pragma once

#include "platform/base/error.h"

namespace quendral {

/// No form is registered under a name.
class UnknownFormError : public Error {
public:
    using Error::Error;
};

} // namespace quendral
