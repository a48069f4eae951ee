#pragma once

#include "platform/db/record.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quendral {

class IsolatedScript;

/// An export definition's "Na export" command, a script over the exported record (`weeg.wg_transfer = true`). One that
/// only gives fields fixed values is applied here at once; any other runs in the script worker, where one that hangs
/// or grows costs only its own answer.
class AfterExportCommand {
public:
    explicit AfterExportCommand(QString command);
    ~AfterExportCommand();
    AfterExportCommand(const AfterExportCommand&) = delete;
    AfterExportCommand& operator=(const AfterExportCommand&) = delete;

    /// True when the command is empty or only gives fields fixed values, which the record then has.
    bool applyAtOnce(Record& record) const;
    /// Those fixed values, for a record of `table`; nothing when the command is more than that.
    std::optional<std::vector<std::pair<const Field*, Value>>> fixedValues(const Table& table) const;
    /// Changes the record as the command does, or raises its failure. A command that needs the worker is waited for
    /// with the event loop going: never inside a transaction.
    void apply(Record& record);
    /// Without waiting: changes a copy of the record in the worker, and hands it to `done` with the failure, if any,
    /// from the event loop.
    void applyLater(const Record& record, std::function<void(Row& changed, std::exception_ptr failure)> done) const;

private:
    struct Assignment {
        QString record, field, literal;
    };

    QString m_command;
    /// Nothing when the command is more than assignments of fixed values.
    std::optional<std::vector<Assignment>> m_assignments;
    /// For apply(): the worker, which keeps the command's globals from one record to the next, and the record that it
    /// is bound to.
    std::unique_ptr<IsolatedScript> m_script;
    std::optional<Row> m_bound;
};

} // namespace quendral
