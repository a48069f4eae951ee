#pragma once

#include "platform/base/error.h"

#include <functional>

namespace quendral {

/// A report that cannot be found, read, laid out or printed. The message says where.
class ReportError : public Error {
public:
    using Error::Error;
};

/// Gives a Dutch text in another language.
using ReportTranslator = std::function<QString(const QString& dutch)>;

/// Sets how texts get into the user's language: captions, messages, and the texts of the preview and the designer.
/// Returns the one it replaces.
ReportTranslator setReportTranslator(ReportTranslator translator);

/// A text in the user's language. Only for the main thread.
QString reportText(const QString& dutch);

} // namespace quendral
