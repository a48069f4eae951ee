// The editing half of tmqpagecontrol: nothing here reaches the database.

#include "lib/history/deleted_lines.h"
#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "ui/detail/tmqpagecontrol.h"

namespace quendral {

namespace {

constexpr int numberStep = 20;
constexpr int numberWidth = 6;
constexpr std::size_t maxlinebuffers = 100;

template <class Hook, class... Arguments>
void call(const Hook& hook, Arguments&... arguments)
{
    if (hook)
        hook(arguments...);
}

template <class Hook, class... Arguments>
bool allows(const Hook& hook, Arguments&... arguments)
{
    return !hook || hook(arguments...);
}

bool confirmDelete()
{
    const QString question = KiesTaal("_SYSTEEM.Wilt u zeker dit record schrappen");
    return confirm(IsVertaald(question) ? question : translated("Wilt u zeker deze detaillijn schrappen"));
}

} // namespace

tmqpagecontrol::tmqpagecontrol(const Table& table, Cloner clone) : m_clone(clone), m_buffer(clone(Row(table))) {}

// The current line is edited in m_buffer, and its entry in m_lines lags behind until keepCurrent
// copies it back; reading m_lines directly would miss those edits.
Record& tmqpagecontrol::at(int position) const
{
    return position == m_current ? *m_buffer : *m_lines.at(position).record;
}

void tmqpagecontrol::setCurrentIndex(int position)
{
    if (position == m_current || position < 0 || position >= count())
        return;
    keepCurrent();
    makeCurrent(position);
}

bool tmqpagecontrol::newLine()
{
    if (!allows(m_hooks.new_before))
        return false;
    const auto values = blank();
    if (count() > 0) {
        const Record& last = at(count() - 1);
        if (m_copylast)
            values->copyFrom(last);
        for (const Field* field : m_copyfields)
            values->set(*field, last.get(*field));
    }
    append(*values);
    call(m_hooks.new_after);
    return true;
}

bool tmqpagecontrol::insertLine()
{
    const auto number = numberBeforeCurrent();
    if (!number || !allows(m_hooks.new_before))
        return false;
    place(m_current, prepare(*blank(), *number));
    return true;
}

bool tmqpagecontrol::deleteLine(bool quiet)
{
    // A quiet deletion skips both the question and delete_before; otherwise the hook is asked only
    // once the user has agreed.
    if (m_current < 0 || (!quiet && !(confirmDelete() && allows(m_hooks.delete_before, *m_buffer))))
        return false;
    const Stock stock = askAboutStock(quiet);
    // Cloned, and noted in the history, before drop loads another line into m_buffer.
    const auto deleted = m_clone(*m_buffer);
    noteInHistory();
    drop(m_current, stock);
    call(m_hooks.afterdelete, *deleted);
    return true;
}

bool tmqpagecontrol::up()
{
    if (m_current <= 0)
        return false;
    setCurrentIndex(m_current - 1);
    return true;
}

bool tmqpagecontrol::down()
{
    if (!allows(m_hooks.down_before))
        return false;
    if (m_current + 1 < count())
        setCurrentIndex(m_current + 1);
    else if (!newLine())
        return false;
    call(m_hooks.down_after);
    return true;
}

bool tmqpagecontrol::reenter()
{
    if (!isNumbered() || m_current < 0)
        return false;
    const Line emptied = prepare(*blank(), numberOf(*m_buffer));
    for (const char* kept : {"created", "created_user"}) {
        if (const Field* field = m_buffer->table().findField(kept))
            emptied.record->set(*field, m_buffer->get(*field));
    }
    m_buffer->copyFrom(*emptied.record);
    call(m_hooks.changeline);
    return true;
}

bool tmqpagecontrol::startLine()
{
    if (!newLine())
        return false;
    m_lines.back().started = true;
    return true;
}

void tmqpagecontrol::append(const Record& values)
{
    place(count(), prepare(values, nextNumber()));
}

void tmqpagecontrol::insertrecord(const Record& values)
{
    append(values);
    // The buffer holds the appended line by now. With a booked version, only later changes are
    // booked when it is stored: a quantity of 5 raised to 8 books 3.
    m_lines.back().booked = m_clone(*m_buffer);
}

void tmqpagecontrol::copyline(const Selection& selection)
{
    m_copied.clear();
    for (std::size_t i = 0; i < std::min(selection.size(), maxlinebuffers); ++i)
        m_copied.emplace_back(at(selection[i]));
}

void tmqpagecontrol::pasteline()
{
    // Each becomes the current line, and the one before it in the buffer goes in front of it.
    for (auto copied = m_copied.rbegin(); copied != m_copied.rend(); ++copied) {
        // Pasting A, B and C between 20 and 40 gives C 30, B 25 and A 22. A line for which no
        // whole number is left is passed over.
        if (const auto number = numberBeforeCurrent()) {
            place(m_current, prepare(*copied, *number));
            call(m_hooks.bufferupdate, *m_buffer);
        }
    }
}

void tmqpagecontrol::pastelinenew()
{
    for (const Row& copied : m_copied) {
        append(copied);
        call(m_hooks.bufferupdate, *m_buffer);
    }
}

void tmqpagecontrol::deleteselected(const Selection& selection)
{
    // From the back, since each drop moves the later lines up: with 1 and 3 selected, dropping 1
    // first would leave the other at 2. The selection must be in ascending order.
    for (auto position = selection.rbegin(); position != selection.rend(); ++position)
        drop(*position, Stock::Update);
}

void tmqpagecontrol::updateline(const Selection& selection)
{
    const Change change = m_hooks.updatescreen ? m_hooks.updatescreen() : nullptr;
    if (!change)
        return;
    // The change goes into m_lines, not the buffer. Edits are put back first so that they survive,
    // and the buffer is loaded again afterwards, or the next keepCurrent would overwrite the
    // change.
    keepCurrent();
    for (const int position : selection) {
        Line& line = m_lines.at(position);
        line.touched = true;
        change(*line.record);
    }
    ++m_revision;
    makeCurrent(m_current);
}

std::shared_ptr<Record> tmqpagecontrol::blank() const
{
    return m_clone(Row(m_buffer->table()));
}

void tmqpagecontrol::keepCurrent()
{
    if (m_current < 0)
        return;
    m_lines[m_current].record->assignFrom(*m_buffer);
    m_lines[m_current].touched = true;
}

void tmqpagecontrol::makeCurrent(int position)
{
    // A caller may pass count() to get the last line. Without lines the position is -1 and the
    // buffer holds a blank record.
    m_current = m_lines.empty() ? -1 : std::clamp(position, 0, count() - 1);
    m_buffer->assignFrom(m_current < 0 ? *blank() : *m_lines[m_current].record);
    call(m_hooks.changeline);
}

void tmqpagecontrol::place(int position, Line line)
{
    // Both steps precede the insertion: m_current must still point at its old line, and a save
    // waiting for its commit must copy the lines as it stored them.
    keepCurrent();
    beforeLinesChange();
    m_lines.insert(m_lines.begin() + position, std::move(line));
    if (m_hoofddetail)
        *m_hoofddetail = true;
    ++m_revision;
    makeCurrent(position);
}

tmqpagecontrol::Line tmqpagecontrol::prepare(const Record& values, int number) const
{
    const auto line = blank();
    // The copied values come first, so that this master's key, the section and the new number
    // replace those of the source; setkey sees the result.
    line->copyFrom(values);
    link(*line);
    if (m_rubriek.field && !m_section.isEmpty())
        line->set(*m_rubriek.field, m_section);
    if (isNumbered())
        line->set(*m_detail, QString::number(number).rightJustified(numberWidth, u'0'));
    call(m_hooks.setkey, *line);
    return {line, nullptr};
}

int tmqpagecontrol::numberOf(const Record& line) const
{
    if (!isNumbered())
        return 0;
    // Each save puts every line in order by its number, which is nearly always digits only: those are read here.
    const QString text = line.get(*m_detail).toString();
    // Nine digits always fit, as 999999999 is below 2147483647. Longer texts and those with other
    // characters go to toInt, which gives 0 on failure.
    constexpr int digitsOfInt = 9;
    int number = 0;
    for (const QChar digit : text) {
        if (text.size() > digitsOfInt || digit < u'0' || digit > u'9')
            return text.toInt();
        number = number * 10 + (digit.unicode() - u'0');
    }
    return number;
}

int tmqpagecontrol::nextNumber() const
{
    // Without lines the first number is 20; a highest number of 45 gives 65. Only the lines shown
    // are counted, not those in other sections.
    int highest = 0;
    for (int position = 0; position < count(); ++position)
        highest = std::max(highest, numberOf(at(position)));
    return highest + numberStep;
}

std::optional<int> tmqpagecontrol::numberBeforeCurrent() const
{
    if (m_current < 0)
        return std::nullopt;
    const int before = m_current == 0 ? 0 : numberOf(at(m_current - 1));
    // Repeated insertion between 20 and 40 gives 30, 25, 22 and 21; then (20 + 21) / 2 is 20
    // again, not above the line before, so no number is left.
    const int halfway = (before + numberOf(*m_buffer)) / 2;
    return halfway > before ? std::optional(halfway) : std::nullopt;
}

void tmqpagecontrol::drop(int position, Stock stock)
{
    // If the current line is dropped, its edits must be in the entry that moves to m_deleted,
    // where storeview finds the rows to delete.
    keepCurrent();
    Line line = m_lines.at(position);
    call(m_hooks.upddel, *line.record);
    line.stock = stock;
    beforeLinesChange();
    m_deleted.push_back(std::move(line));
    m_lines.erase(m_lines.begin() + position);
    ++m_revision;
    makeCurrent(position < m_current ? m_current - 1 : m_current);
}

Stock tmqpagecontrol::askAboutStock(bool quiet) const
{
    const auto& booked = m_lines[m_current].booked;
    // Nothing is asked while voorraaddelupd is off or the line has no booked quantity. Otherwise a
    // quiet deletion gives Leave, and deleteStored then books nothing back.
    if (!voorraaddelupd || !m_updatefield || !booked || booked->get(*m_updatefield).isEmpty())
        return Stock::Update;
    return !quiet && confirm(translated("Wenst u de goederen terug in voorraad te brengen")) ? Stock::Update
                                                                                             : Stock::Leave;
}

void tmqpagecontrol::noteInHistory()
{
    if (!m_hooks.delete_hist)
        return;
    const auto describe = [this](Delete_hist& entry) { return m_hooks.delete_hist(*m_buffer, entry); };
    // The entry waits in m_history until storeview inserts it along with the deletions; a reload
    // before that discards both.
    if (std::optional<Row> entry = deletionEntry(describe, formName, masterKey().front().toString()))
        m_history.push_back(std::move(*entry));
}

} // namespace quendral
