#pragma once

// What the program hands Qt's database library, which is loaded at the first outside database (libquendral-odbc).
// Qt's types only: the library uses nothing of ours.

#include <QString>
#include <QVariant>

#include <vector>

namespace quendral {

/// A statement with its parameters by position, to run over one connection.
struct OdbcCall {
    QString connectionString;
    struct Statement {
        QString text;
        QVariantList values;
    };
    std::vector<Statement> statements;
    bool together = false; ///< all in one transaction; otherwise one statement and its rows
    size_t mostRows = SIZE_MAX;
};

struct OdbcOutcome {
    enum class Failure { None, Connection, Statement } failure = Failure::None;
    QString reason;          ///< the database's own
    QList<QVariantMap> rows; ///< by column names in lower case
};

} // namespace quendral

/// Runs the call. Every failure comes back in the outcome.
extern "C" void quendral_runOdbc(const quendral::OdbcCall& call, quendral::OdbcOutcome& outcome);
