#pragma once

#include <QString>

#include <functional>

namespace quendral {

/// An error's message in another language. Messages are raised in Dutch, on any thread, in this shape:
///
///     [place: ]a fixed sentence
///     particulars: names, values, the words of a server
///     Positie 12                                           (for a mistake in an expression)
///
/// The sentence and the position are translated, so the message can be put behind a place and keep its translation.
/// A sentence that names a particular in its midst holds "%1", and the particular follows on the next line:
///
///     COM1: poort is in gebruik door %1
///     Badge [Ingang]                     (told as "COM1: poort is in gebruik door Badge [Ingang]")
QString translateMessage(const QString& message, const std::function<QString(const QString& dutch)>& translate);

} // namespace quendral
