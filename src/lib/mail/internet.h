#pragma once

#include <QString>

namespace quendral {

/// Fetches an address over HTTP into a file, replacing it once the body has come whole; the file stays as it was when
/// that fails (Get_Web_Foto). The file's name either way: a caller that needs to know looks at the file. Waits,
/// keeping the screen alive.
QString Get_Web_Foto(const QString& address, const QString& file);

/// A plain text mail over the server `appl.web_smtpserver` on port 25, from `appl.web_emailfrom` (Email_verzenden).
/// False, and logged with the server's words, when it was not handed over. Waits, keeping the screen alive.
bool Email_verzenden(const QString& to, const QString& subject, const QString& body);

} // namespace quendral
