// The half of tmqpagecontrol that reads and writes the lines, and books what they change.

#include "platform/db/data.h"
#include "ui/data/audit.h"
#include "ui/detail/tmqpagecontrol.h"

namespace quendral {

namespace {

/// Puts items in the order of their places, keeping that of items with the same place. Each place is worked out
/// once, since that reads and converts fields; lines nearly always come in order already.
template <class Item, class PlaceOf>
void sortByPlace(std::vector<Item>& items, PlaceOf placeOf)
{
    using Place = decltype(placeOf(items.front()));
    std::vector<std::pair<Place, std::size_t>> places;
    places.reserve(items.size());
    for (const Item& item : items)
        places.emplace_back(placeOf(item), places.size());
    // The position breaks ties, so that the order is stable.
    if (std::ranges::is_sorted(places))
        return;
    std::ranges::sort(places);
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (const auto& place : places)
        sorted.push_back(std::move(items[place.second]));
    items = std::move(sorted);
}

} // namespace

void tmqpagecontrol::requery(bool force)
{
    const auto key = masterKey();
    const bool isSameMaster = m_loadedKey == key;
    if (isSameMaster && !force)
        return requeryrubriek();

    m_loadedAt = m_buffer->table().changeCount();
    auto lines = readLines(key);
    const int position = isSameMaster && m_current >= 0 ? m_current : m_gobottom ? int(lines.size()) : 0;
    m_loadedKey = key;
    m_deleted.clear();
    m_history.clear();
    show(std::move(lines), position);
    if (m_hooks.afterrequery)
        m_hooks.afterrequery();
}

void tmqpagecontrol::requeryrubriek()
{
    if (m_rubriek.field && m_rubriek.value() != m_section)
        show(gather(), 0);
}

void tmqpagecontrol::storeview()
{
    const std::vector<Line> lines = gather();
    const auto store = [&] {
        // Deletions come first, since a new line may have the number of a deleted one.
        for (const Line& line : m_deleted)
            deleteStored(line);
        std::vector<const Line*> kept;
        for (std::size_t position = 0; position < lines.size(); ++position) {
            if (isDropped(lines, position))
                deleteStored(lines[position]);
            else
                kept.push_back(&lines[position]);
        }
        const std::vector<Value> key = masterKey();
        const bool underLoadedKey = m_loadedKey == key;
        auto stored = std::make_shared<std::vector<Line>>();
        stored->reserve(kept.size());
        for (const Line* line : kept)
            stored->push_back(storeLine(*line, key, underLoadedKey));
        for (const Row& entry : m_history)
            insert(Row(entry));
        // The lines are now what was written, and need not be read again.
        afterCommit([this, stored, key] {
            if (key != masterKey())
                return requery(true);
            m_loadedKey = key;
            m_loadedAt = m_buffer->table().changeCount();
            m_deleted.clear();
            m_history.clear();
            for (Line& line : *stored)
                line.touched = false;
            show(std::move(*stored), m_current >= 0 ? m_current : m_gobottom ? int(stored->size()) : 0);
            if (m_hooks.afterrequery)
                m_hooks.afterrequery();
        });
    };
    // Within the master's save a failure undoes all of it, so a savepoint of their own would guard nothing.
    inTransaction() ? store() : transaction(store);
}

void tmqpagecontrol::deleteall(Stock stock)
{
    transaction([&] {
        for (const Line& line : readLines(masterKey())) {
            if (stock == Stock::Update)
                deleteStored(line);
            else
                removeRow(*line.record);
        }
        afterCommit([this] { requery(true); });
    });
}

void tmqpagecontrol::upddeleteall()
{
    transaction([&] {
        for (const Record* line : allLines())
            book(line, nullptr);
    });
}

void tmqpagecontrol::copyFromMaster(const Value& sourceKey)
{
    const auto key = masterKey();
    auto source = key;
    source.front() = sourceKey;
    transaction([&] {
        for (const Line& line : readLines(source)) {
            line.record->detachRow();
            storeLine({line.record, nullptr}, key);
        }
    });
}

std::vector<Record*> tmqpagecontrol::records()
{
    for (std::vector<Line>* lines : {&m_lines, &m_otherSections}) {
        for (Line& line : *lines)
            line.touched = true;
    }
    std::vector<Record*> records;
    for (const Record* line : allLines())
        records.push_back(const_cast<Record*>(line));
    return records;
}

std::vector<const Record*> tmqpagecontrol::allLines() const
{
    std::vector<const Record*> lines;
    for (int position = 0; position < count(); ++position)
        lines.push_back(&at(position));
    for (const Line& line : m_otherSections)
        lines.push_back(line.record.get());
    sortByPlace(lines, [this](const Record* line) { return placeOf(*line); });
    return lines;
}

std::vector<Value> tmqpagecontrol::masterKey() const
{
    std::vector<Value> key;
    for (const Link& link : m_links)
        key.push_back(link.value());
    return key;
}

std::vector<tmqpagecontrol::Line> tmqpagecontrol::readLines(const std::vector<Value>& key) const
{
    if (key.front().isEmpty())
        return {};
    Cursor<Row> rows(m_buffer->table());
    for (std::size_t i = 0; i < key.size(); ++i)
        rows.where(col(*m_links[i].field) == key[i]);

    std::vector<Line> lines;
    for (const Row& row : rows)
        lines.push_back({m_clone(row), m_clone(row)});
    sort(lines);
    return lines;
}

void tmqpagecontrol::show(std::vector<Line> lines, int position)
{
    m_section = m_rubriek.field ? m_rubriek.value() : Value();
    m_lines.clear();
    m_otherSections.clear();
    const bool showsAll = m_section.isEmpty();
    for (Line& line : lines) {
        const bool isShown = showsAll || sectionOf(*line.record) == m_section;
        (isShown ? m_lines : m_otherSections).push_back(std::move(line));
    }
    ++m_revision;
    makeCurrent(position);
}

std::vector<tmqpagecontrol::Line> tmqpagecontrol::gather()
{
    keepCurrent();
    std::vector<Line> lines = m_lines;
    lines.insert(lines.end(), m_otherSections.begin(), m_otherSections.end());
    sort(lines);
    return lines;
}

void tmqpagecontrol::sort(std::vector<Line>& lines) const
{
    // Each save orders every line, and most of them are as they were read or written.
    const auto number = [this](const Line& line) {
        if (line.touched || !line.number)
            line.number = numberOf(*line.record);
        return *line.number;
    };
    if (!m_rubriek.field)
        return sortByPlace(lines, number);
    sortByPlace(lines, [&](const Line& line) { return std::pair(sectionOf(*line.record), number(line)); });
}

std::pair<Value, int> tmqpagecontrol::placeOf(const Record& line) const
{
    return {sectionOf(line), numberOf(line)};
}

Value tmqpagecontrol::sectionOf(const Record& line) const
{
    return m_rubriek.field ? line.get(*m_rubriek.field) : Value();
}

bool tmqpagecontrol::isDropped(const std::vector<Line>& lines, std::size_t position) const
{
    const Record& line = *lines[position].record;
    if (m_hooks.linefilter && m_hooks.linefilter(line))
        return true;
    if (!m_hooks.lastlinefilter)
        return false;
    const bool isLast = position + 1 == lines.size() || sectionOf(*lines[position + 1].record) != sectionOf(line);
    // The line that the form started on its own is no line the user wrote, wherever it has come to stand.
    return (isLast || lines[position].started) && m_hooks.lastlinefilter(line);
}

void tmqpagecontrol::link(Record& line) const
{
    for (const Link& link : m_links)
        line.set(*link.field, link.value());
}

/// A stored line under this master (`key`) that was not changed since it was read or written.
bool tmqpagecontrol::isUnchanged(const Line& line, const std::vector<Value>& key, bool underLoadedKey) const
{
    const Record& record = *line.record;
    if (!line.booked || record.isNew())
        return false;
    // It was read or written under the key that the lines were loaded with, and holds that still.
    if (underLoadedKey && !line.touched)
        return true;
    for (std::size_t at = 0; at < m_links.size(); ++at) {
        if (record.get(*m_links[at].field) != key[at])
            return false;
    }
    return !line.touched || !record.isChanged();
}

tmqpagecontrol::Line tmqpagecontrol::storeLine(const Line& line, const std::vector<Value>& key, bool underLoadedKey)
{
    // Most lines of a save are unchanged, and copying each of them would cost more than the writes of the others.
    if (isUnchanged(line, key, underLoadedKey)) {
        // With nothing to book and no hook to hear of it, saving it writes nothing.
        if (!booksLines())
            return line;
        // Only the hook can change it then, and what was booked is the line as it stands.
        if (!m_updatefield)
            return storeHeard(line);
    }
    // A copy is written, so that a failure further on leaves nothing of this attempt in the line.
    const auto record = m_clone(*line.record);
    link(*record);
    for (const Field* field : record->changedFields())
        record->set(*field, field->fit(record->get(*field)));

    // After an update conflict, what has been booked is what the other writer stored, and not what was loaded.
    std::shared_ptr<const Record> booked = line.booked;
    if (!record->isNew() && keepsBooked()) {
        const auto stored = m_clone(*record);
        stored->revertChanges();
        booked = stored;
    }

    book(booked.get(), record.get());
    if (m_hooks.updaterecproc)
        m_hooks.updaterecproc(*record, booked ? *booked : *blank());
    if (record->isNew() || record->isChanged()) {
        stamp(*record, record->isNew() ? Audit::Created : Audit::Updated);
        saveAndReread(*record); // with what another writer changed in its other fields
    }
    // Lines that book nothing only need to know that this one is stored, and not a copy of what it holds.
    return {record, keepsBooked() ? m_clone(*record) : record};
}

tmqpagecontrol::Line tmqpagecontrol::storeHeard(const Line& line)
{
    if (m_hooks.recprocChanges && !m_hooks.recprocChanges(*line.record))
        return line;
    const auto record = m_clone(*line.record);
    m_hooks.updaterecproc(*record, *line.record);
    if (!record->isChanged())
        return line;
    stamp(*record, Audit::Updated);
    saveAndReread(*record); // with what another writer changed in its other fields
    return {record, keepsBooked() ? m_clone(*record) : record};
}

bool tmqpagecontrol::booksLines() const
{
    return m_updatefield || m_hooks.updaterecproc;
}

bool tmqpagecontrol::keepsBooked() const
{
    return m_updatefield || (m_hooks.updaterecproc && m_hooks.recprocReadsOld);
}

void tmqpagecontrol::deleteStored(const Line& line)
{
    auto row = findById(m_buffer->table(), line.record->rowId());
    // A line that someone else has deleted meanwhile has been booked back by them.
    if (!line.booked || (!line.record->isNew() && !row))
        return;

    const std::shared_ptr<const Record> booked = row ? m_clone(*row) : line.booked;
    if (line.stock == Stock::Update)
        book(booked.get(), nullptr);
    if (m_hooks.updaterecproc)
        m_hooks.updaterecproc(*blank(), *booked);
    if (row)
        removeRow(*m_clone(*row));
}

void tmqpagecontrol::removeRow(Record& row) const
{
    if (m_hooks.beforedelete)
        m_hooks.beforedelete(row);
    stamp(row, Audit::Deleted);
    remove(row);
}

void tmqpagecontrol::book(const Record* booked, const Record* line) const
{
    if (!m_updatefield)
        return;
    const auto differs = [&](const Field* field) { return booked->get(*field) != line->get(*field); };
    if (booked && line && std::ranges::any_of(m_articleFields, differs)) {
        book(booked, nullptr);
        return book(nullptr, line);
    }

    const auto quantity = [this](const Record* record) { return record ? record->get(*m_updatefield).number() : 0; };
    if (const Decimal change = quantity(line) - quantity(booked); !change.isZero())
        m_hooks.updatefieldproc(change, line ? *line : *booked);
}

} // namespace quendral
