#pragma once

#include <QString>

#include <stdexcept>

namespace quendral {

/// The root of every failure that the program raises. The message is fit to show to a user.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromUtf8(what()); }
};

/// A calculation without a result: a division by zero, or a number that does not fit.
class ArithmeticError : public Error {
public:
    using Error::Error;
};

/// A value of one type where another is needed.
class TypeError : public Error {
public:
    using Error::Error;
};

/// A file that cannot be read or written.
class FileError : public Error {
public:
    FileError(const QString& path, const QString& reason) : Error(path + ": " + reason) {}
};

} // namespace quendral
