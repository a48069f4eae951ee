/*
 * Keeps the rows of a code table in memory beside a separate copy of the chosen row, which is the
 * one being edited. Reading the rows ends in show, which sets the position and the copy together.
 * Both replace the copy without storing it, so the methods that move to another row call store
 * first.
 */
#include "masterdata/codes/parameters/list_page.h"

#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "platform/db/errors.h"

#include <algorithm>

namespace quendral {
namespace {

constexpr int codeStep = 20;
constexpr int codeWidth = 6;

// A code that is not a number counts as 0, as toInt gives 0 then.
int numberOf(const Record& row, const Field& code)
{
    return row.get(code).text().trimmed().toInt();
}

} // namespace

ListPage::ListPage(Setup setup) : m_setup(std::move(setup)), m_current(m_setup.table) {}

QStringList ListPage::names() const
{
    QStringList texts;
    for (const Row& row : m_rows) {
        const QString name = row.get(m_setup.shown).text().trimmed();
        texts << (m_setup.shown.shippedNames ? shippedName(name) : name);
    }
    return texts;
}

void ListPage::requery()
{
    const RowId chosen = m_current.rowId();
    Cursor<Row> rows = m_setup.order ? Cursor<Row>(*m_setup.order) : Cursor<Row>(m_setup.table);
    if (m_setup.rows)
        rows.where(m_setup.rows());
    m_rows = rows.all();
    const auto found = std::ranges::find(m_rows, chosen, &Row::rowId);
    show(found == m_rows.end() ? 0 : int(found - m_rows.begin()));
}

void ListPage::show(int index)
{
    if (m_rows.empty()) {
        position = 0;
        m_current = Row(m_setup.table);
        return;
    }
    // An index past the end lands on the last row, which remove relies on.
    index = std::clamp(index, 0, int(m_rows.size()) - 1);
    position = index + 1;
    m_current = m_rows[std::size_t(index)];
}

void ListPage::choose()
{
    // The list has already written the new position, but requery sets it back to the row that was
    // current. Going from row 2 to row 5, position is 5, then 2 after requery, and show(4) makes
    // it 5 again.
    const int wanted = position;
    store();
    requery();
    show(wanted - 1);
}

void ListPage::chooseWhere(const Field& field, const Value& value)
{
    const auto found = std::ranges::find_if(m_rows, [&](const Row& row) { return row.get(field) == value; });
    if (found == m_rows.end())
        return;
    store();
    show(int(found - m_rows.begin()));
}

void ListPage::store()
{
    // A new row, such as the blank one of an empty list, is not written here; add inserts its own.
    if (m_current.isNew() || !m_current.isChanged())
        return;
    update(m_current);
    // The copy in the list is replaced too, so names gives the new text without another read.
    const auto stored = std::ranges::find(m_rows, m_current.rowId(), &Row::rowId);
    if (stored != m_rows.end())
        *stored = m_current;
}

QString ListPage::nextCode() const
{
    int highest = 0;
    if (m_setup.ordered) {
        // This looks at the rows in memory, so add reads them again before it asks for a code.
        if (!m_rows.empty())
            highest = numberOf(m_rows.back(), m_setup.code);
    } else {
        Cursor<Row> rows(m_setup.table);
        if (m_setup.rows)
            rows.where(m_setup.rows());
        for (const Row& row : rows)
            highest = std::max(highest, numberOf(row, m_setup.code));
    }
    // After 000140 comes 000160; without rows the first code is 000020.
    return QString::number(highest + codeStep).rightJustified(codeWidth, '0');
}

void ListPage::add()
{
    store();
    requery();
    Row fresh(m_setup.table);
    fresh.set(m_setup.code, nextCode());
    if (m_setup.setkey)
        m_setup.setkey(fresh);
    insert(fresh);
    // Set before requery, which keeps the row whose id is in m_current.
    m_current = fresh;
    requery();
}

bool ListPage::remove()
{
    if (m_rows.empty())
        return false;
    store();
    if (!confirm(translated("Wilt u zeker dit record schrappen")))
        return false;
    const int index = position - 1;
    Row gone = m_current;
    try {
        quendral::remove(gone);
    } catch (const ReferencedError&) {
        // The row stays; the list goes on as after a delete, to the next row.
        requery();
        show(index + 1);
        throw;
    }
    // The next row has moved up to the index of the deleted one: after deleting the third of five,
    // index 2 holds the old fourth.
    m_current = Row(m_setup.table);
    requery();
    show(index);
    return true;
}

} // namespace quendral
