#pragma once

namespace quendral {

/// `users` and `usrgrp` with their searches, and `permis`, the rights of all groups in one form.
void registerUserForms();

} // namespace quendral
