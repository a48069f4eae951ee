#pragma once

#include <QString>

namespace quendral {

class Scope;

/// The text of a template for a port printer, each line behind a CR LF. "[.expression]" becomes its value, and any
/// other "[name]" the bytes of that control code of the driver. What is put in is never looked at again. A tag without
/// a value reads "{VAR NOT FOUND}", and the rest prints.
QString expandTicket(const QString& text, const QString& driver, const Scope& weighing);

} // namespace quendral
