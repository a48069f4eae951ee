#pragma once

#include <QString>

namespace quendral {

struct Users;

/// The most characters that a password has.
constexpr int longestPassword = 20;

/// What is stored of a password or a pass code. Letter case and the blanks around it do not count.
QString passwordVerifier(const QString& typed);
/// An empty verifier matches only the empty password.
bool matchesVerifier(const QString& verifier, const QString& typed);

/// Logs in with the effect of the pass code that was typed; false when it is none. Unless it is the service code, the
/// property-editing flags are reset first.
bool logInByPassCode(const QString& typed);
/// Logs a user in who was not asked anything, and so gets only the rights of the group's forms.
void logInSilently(const Users& us);
/// Logs a user in whose password was checked, with all that the user and the group allow.
void logInFully(const Users& us);

} // namespace quendral
