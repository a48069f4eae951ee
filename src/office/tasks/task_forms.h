#pragma once

namespace quendral {

/// The editor of the scheduled tasks and its search.
void registerTaskForms();

} // namespace quendral
