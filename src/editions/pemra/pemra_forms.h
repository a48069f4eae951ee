#pragma once

namespace quendral {

/// The forms of the order-linked edition; part of registerPemra().
void registerPemraForms();

} // namespace quendral
