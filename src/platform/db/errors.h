#pragma once

#include "platform/base/error.h"

#include <functional>
#include <memory>
#include <vector>

namespace quendral {

/// Any failure of the database. The last commit is intact after each of them. A message that users meet has a fixed
/// first line, by which it is translated, and its particulars below that.
class DbError : public Error {
public:
    using Error::Error;
};

/// A live row with the same unique key exists.
class DuplicateError : public DbError {
public:
    using DbError::DbError;
};

/// The row breaks a rule of its table; the message is the rule's own text.
class RuleError : public DbError {
public:
    using DbError::DbError;
};

/// A number that is too large for its field.
class OverflowError : public RuleError {
public:
    using RuleError::RuleError;
};

/// The row cannot be deleted while rows of another table refer to it.
class ReferencedError : public DbError {
public:
    using DbError::DbError;
};

/// Another writer changed the same field, or deleted the row, since it was read.
class ConflictError : public DbError {
public:
    using DbError::DbError;
};

/// Someone else holds the record, the name or the dossier.
class LockedError : public DbError {
public:
    using DbError::DbError;
};

/// The server cannot be reached. The next call outside a transaction connects again.
class ConnectionLostError : public DbError {
public:
    using DbError::DbError;
};

/// The server went away as it committed, and could not be asked since: what the transaction wrote may be stored or
/// not. commitOutcome() asks again.
class CommitInDoubtError : public ConnectionLostError {
public:
    CommitInDoubtError(const QString& message, QString transaction)
        : ConnectionLostError(message), m_transaction(std::move(transaction))
    {
    }

    /// The server's number for it.
    const QString& transaction() const { return m_transaction; }
    /// What was to follow its commit: run it once the transaction proves stored.
    const std::vector<std::function<void()>>& afterwards() const { return *m_afterwards; }
    void keepAfterwards(std::vector<std::function<void()>> actions) { *m_afterwards = std::move(actions); }
    /// Once it proves stored: the records that it wrote, which took it for undone, hold what they wrote.
    void markStored() const
    {
        if (m_markStored)
            m_markStored();
    }
    void keepMarkStored(std::function<void()> mark) { m_markStored = std::move(mark); }

private:
    QString m_transaction;
    std::shared_ptr<std::vector<std::function<void()>>> m_afterwards =
        std::make_shared<std::vector<std::function<void()>>>();
    std::function<void()> m_markStored;
};

/// The disk is full or cannot be written.
class StorageError : public DbError {
public:
    using DbError::DbError;
};

/// The database file is damaged, or is no database.
class DamagedError : public DbError {
public:
    using DbError::DbError;
};

/// A later version of the program has updated the dossier.
class NewerDatabaseError : public DbError {
public:
    using DbError::DbError;
};

} // namespace quendral
