#pragma once

#include "platform/expr/scope.h"
#include "schema/klpx.h"

namespace quendral {

struct Weeg;

/// What a site's expressions see of one weighing: its fields, also as `weeg.…` when it is in the buffer, and its
/// customer as `klpx.…`. The weighing must outlive it.
class WeighingScope : public Scope {
public:
    explicit WeighingScope(const Weeg& wg);
    WeighingScope(const WeighingScope&) = delete;

private:
    Klpx m_customer;
};

} // namespace quendral
