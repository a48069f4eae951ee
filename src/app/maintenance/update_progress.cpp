#include "app/maintenance/maintenance.h"
#include "platform/db/database.h"
#include "ui/dialogs/small_dialogs.h"

#include <QProgressBar>
#include <QScreen>

namespace quendral {
namespace {

/// Shows which table is being updated.
class tmqupdatemeta final : public SmallDialog {
public:
    tmqupdatemeta()
        : SmallDialog("tmqupdatemeta", "Update database",
                      {.modal = true, .closable = false, .LoadProperties = false, .preferredSize = {420, 0}})
    {
    }

    void update(Database& database)
    {
        database.migrate(true, [this](const Table& table, int done, int total) {
            m_table = table.name();
            m_progress->setRange(0, total);
            m_progress->setValue(done + 1);
            refreshform();
            window()->repaint(); // No events may be handled inside a transaction.
        });
    }

private:
    Layout layout() override
    {
        m_progress = new QProgressBar;
        return Column{custom(m_progress).stretch().named("progress"),
                      label([this] { return m_table; }).stretch().named("table")};
    }

    void presented() override
    {
        outerWindow()->move(window()->screen()->geometry().center() - outerWindow()->rect().center());
    }

    QProgressBar* m_progress = nullptr;
    QString m_table;
};

} // namespace

void updateDatabase(Database& database)
{
    tmqupdatemeta form;
    if (!showWithoutWaiting(form))
        return database.migrate(true);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    form.update(database);
    form.nvexit();
}

} // namespace quendral
