#include "devices/hubs/prt.h"

namespace quendral {

tmqprtcom prt;

} // namespace quendral
