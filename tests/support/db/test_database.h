#pragma once

#include "platform/db/database.h"

#include <QTemporaryDir>

namespace quendral {

using Engine = DatabaseLocation::Engine;

/// Puts an embedded database with all tables of the schema, empty, at `path`, and says how to open it without waiting
/// for the disk. It is a copy of one that was made once, so it takes milliseconds.
DatabaseLocation makeTestDatabase(const Schema& schema, const QString& path);

/// A fresh database that is the current one while it lives: `TestDatabase db{schemaTables()};`.
class TestDatabase {
public:
    explicit TestDatabase(const Schema& schema, Engine engine = Engine::Embedded);

    Database& operator*() { return m_database; }
    Database* operator->() { return &m_database; }
    /// Another workstation on the same data. Work as that one under a UseDatabase.
    std::unique_ptr<Database> connectAgain() const;

private:
    QTemporaryDir m_folder;
    Database m_database;
    UseDatabase m_use{m_database};
};

/// Runs each TEST_P of a suite whose parameter is the Engine on both of them.
#define ON_BOTH_ENGINES(Suite)                                                                                         \
    INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values(Engine::Embedded, Engine::Server),                               \
                             [](const auto& run) { return run.param == Engine::Embedded ? "Embedded" : "Server"; })

} // namespace quendral
