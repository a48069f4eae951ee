/*
 * Lets typed Lua and "?" expressions work on the tables through one shared current cursor. The
 * constructor binds the functions that a script may call. select() makes a table's cursor once,
 * keeps it by table name and makes it the current one; functions without a table argument go
 * through selected(), so a table must be chosen before they are called. Printed text gathers in
 * the script and in m_output until takeOutput() empties both.
 */
#include "app/system/support_script.h"

#include "app/maintenance/maintenance.h"
#include "lib/maintenance/table_tools.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/setting.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/expr/expression.h"
#include "ui/dialogs/small_dialogs.h"
#include "ui/form/commands.h"
#include "weighing/rules/maintenance.h"

#include <QClipboard>

namespace quendral {
namespace {

/// Shows rows of a table, without editing them.
class Browse final : public SmallDialog {
public:
    Browse(const Table& table, GridSource rows)
        : SmallDialog("browse", "Gegevens", {.modal = true, .preferredSize = {900, 480}}),
          m_table(table),
          m_rows(std::move(rows))
    {
    }

private:
    Layout layout() override
    {
        return Column{label([this] { return m_table.name().toUpper(); }).bold(),
                      grid(m_rows, columnsOf(m_table, &GridRow::record)),
                      Buttons{button("Sluiten", [this] { nvexit(); }).cancels()}};
    }

    // Only referred to, so the table must outlive the dialog.
    const Table& m_table;
    GridSource m_rows;
};

void browse(const Table& table, GridSource rows)
{
    Browse form(table, std::move(rows));
    runModal(form);
}

void storeSetting(const QString& name, const Value& value)
{
    const Setting* setting = findSetting(name);
    // A secret or hashed setting gives the same error as a name that does not exist.
    if (!setting || setting->secret || setting->hashed)
        throw Error(translated("Onbekende instelling %1").arg(name));
    saveSetting(*setting, value);
}

} // namespace

SupportScript::SupportScript()
{
    bindTables();
    bindTools();
    bindWeighingMaintenance(m_script);
    bindProcedure("SetSetting", [](Arguments a) { storeSetting(a.code(0), a[1]); });
    bindProcedure("DoForm", [](Arguments a) { runAction(a.code(0)); });
    m_script.bindFunction("Dsp_Message", [](Arguments a) {
        const auto kind = static_cast<MessageKind>(a.integerOr(1, static_cast<int>(MessageKind::Information)));
        return static_cast<int>(Dsp_Message(a[0].toString(), kind));
    });
}

void SupportScript::run(const QString& source)
{
    m_script.run(source, "script");
}

void SupportScript::runCommand(const QString& line)
{
    if (!line.startsWith(u'?'))
        return run(line);
    const Scope scope = m_selected ? Scope(m_selected->record()) : Scope();
    // takeOutput() comes first, so that what Lua printed earlier stands before this value.
    m_output = takeOutput() + trimRight(Expression::parse(line.mid(1)).evaluate(scope).toString()) + u'\n';
}

QString SupportScript::takeOutput()
{
    // m_output holds the older text, since runCommand() moves the script's output into it, and so
    // goes first.
    return std::exchange(m_output, {}) + m_script.takeOutput();
}

void SupportScript::bindTables()
{
    m_script.bindFunction("xSELECT", [this](Arguments a) {
        Cursor<Row>& rows = select(a.code(0));
        // With the name alone the cursor keeps its row and order, and the answer tells whether it
        // is on a row. An index as second argument sets the order and goes to the first row.
        if (a.size() == 1)
            return rows.isOnRow();
        rows.setOrder(rows.table().index(a.code(1)));
        return rows.first();
    });
    // Each argument is one part of the key: two arguments seek on a key of two parts.
    m_script.bindFunction("xSEEK",
                          [this](Arguments a) { return selected().seek(Key(std::vector(a.begin(), a.end()))); });
    m_script.bindFunction("GoTop", [this](Arguments) { return selected().first(); });
    m_script.bindFunction("Skip", [this](Arguments) { return selected().next(); });
    bindProcedure("AppendBlank", [this](Arguments) { selected().goAfterLast(); });
    bindProcedure("UpdData", [this](Arguments) { save(*selected()); });
    bindProcedure("Delete", [this](Arguments) { remove(*selected()); });
    bindProcedure("Browse", [this](Arguments) { browse(selected().table(), selected()); });
}

void SupportScript::bindTools()
{
    bindProcedure("SyncTables", [](Arguments a) { SyncTables(tableNamed(a.code(0))); });
    m_script.bindFunction("xRecall",
                          [](Arguments a) { return xRecall(tableNamed(a.code(0)).index(a.code(1)), a.code(2)); });
    // Selects the table as xSELECT does, so later calls without a table name work on this one.
    m_script.bindFunction("SearchInDBF",
                          [this](Arguments a) { return SearchInDBF(select(a.code(0)), a[1].text(), a[2].logical()); });
    bindProcedure("CheckUnique", [](Arguments a) {
        const Table& table = tableNamed(a.code(0));
        std::vector<Row> duplicates = CheckUnique(table, a.code(1));
        // The dialog lives inside browse(), so these local rows outlast it.
        browse(table, duplicates);
    });
    m_script.bindFunction("ReturnFields", [](Arguments a) {
        const QString names = ReturnFields(tableNamed(a.code(0)));
        QGuiApplication::clipboard()->setText(names);
        return names;
    });
}

void SupportScript::bindProcedure(const QString& name, std::function<void(Arguments)> body)
{
    m_script.bindFunction(name, [body = std::move(body)](Arguments a) {
        body(a);
        return Value();
    });
}

Cursor<Row>& SupportScript::select(const QString& tableName)
{
    const Table& table = tableNamed(tableName);
    // Kept under the table's own name rather than the typed one. A std::map does not move its
    // entries as it grows, so m_selected stays valid when more tables are selected.
    const auto [entry, isNew] = m_tables.try_emplace(table.name(), table);
    m_selected = &entry->second;
    // Only the first selection goes to the first row and gives Lua the record; a later one finds
    // the cursor where it was left.
    if (isNew) {
        m_selected->first();
        m_script.bindRecord(table.name(), m_selected->record());
    }
    return *m_selected;
}

Cursor<Row>& SupportScript::selected() const
{
    if (!m_selected)
        throw Error(translated("Kies eerst een bestand met xSELECT"));
    return *m_selected;
}

} // namespace quendral
