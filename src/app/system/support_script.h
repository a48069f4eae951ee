#pragma once

#include "platform/db/cursor.h"
#include "platform/expr/script.h"

#include <map>

namespace quendral {

/// Runs what support staff type: Lua that can also walk and change the dossier's tables. docs/expressions.md lists its
/// functions. Variables and selected tables stay from one run to the next.
class SupportScript {
public:
    SupportScript();

    /// Raises ScriptError.
    void run(const QString& source);
    /// A line of Lua, or "?" and an expression over the selected row, whose value is printed.
    void runCommand(const QString& line);
    /// What was printed since the last call.
    QString takeOutput();

private:
    void bindTables();
    void bindTools();
    /// Binds a function without a result.
    void bindProcedure(const QString& name, std::function<void(Arguments)> body);
    Cursor<Row>& select(const QString& tableName);
    Cursor<Row>& selected() const;

    std::map<QString, Cursor<Row>> m_tables;
    Cursor<Row>* m_selected = nullptr;
    Script m_script;
    QString m_output;
};

} // namespace quendral
