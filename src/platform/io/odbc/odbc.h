#pragma once

#include "platform/base/error.h"
#include "platform/base/value.h"

#include <QMap>

#include <vector>

namespace quendral {

/// A statement that an outside database refuses. The message is the database's own.
class OdbcError : public Error {
public:
    using Error::Error;
};

/// An outside database that cannot be reached, or refuses the log-in.
class OdbcConnectionError : public OdbcError {
public:
    using OdbcError::OdbcError;
};

/// Values by name: the parameters of a statement, or a row of its result with the column names in lower case.
using OdbcValues = QMap<QString, Value>;

/// Connects, runs one statement, disconnects, and gives the first `mostRows` rows of the result. The statement names
/// its parameters as `?name` or `:name`, in any letter case; their values are bound, an empty date as NULL. It waits,
/// so call it from background work.
std::vector<OdbcValues> runOdbc(const QString& connectionString, const QString& statement,
                                const OdbcValues& parameters = {}, size_t mostRows = SIZE_MAX);

/// A statement with its parameters, for `runOdbcTogether`.
struct OdbcStatement {
    QString text;
    OdbcValues parameters = {};
};

/// Connects and runs the statements in one transaction, which a failure rolls back whole before it is raised.
void runOdbcTogether(const QString& connectionString, const std::vector<OdbcStatement>& statements);

} // namespace quendral
