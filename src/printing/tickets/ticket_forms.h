#pragma once

namespace quendral {

/// Registers the forms and searches of ticket printers, their drivers and ticket layouts.
void registerTicketForms();

} // namespace quendral
