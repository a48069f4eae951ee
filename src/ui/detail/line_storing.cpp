// The half of tmqpagecontrol that reads and writes the lines, and books what they change.

#include "platform/db/data.h"
#include "platform/db/known_changes.h"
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
    ++m_loads;
    auto lines = readLines(key);
    const int position = isSameMaster && m_current >= 0 ? m_current : m_gobottom ? int(lines.size()) : 0;
    m_loadedKey = key;
    m_deleted.clear();
    m_history.clear();
    m_asSaved.reset();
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
    keepCurrent();
    auto storing = std::make_shared<Storing>();
    // Lines shown in their order are stored where they stand. With sections, or out of order, they are stored from a
    // copy in their order, which the commit then shows.
    storing->inPlace = m_otherSections.empty() && isInOrder(m_lines);
    if (!storing->inPlace)
        storing->lines = linesInOrder();
    const auto store = [&] {
        m_storing.push_back(storing);
        // Deletions come first, since a new line may have the number of a deleted one.
        for (const Line& line : m_deleted)
            deleteStored(line);
        storing->key = masterKey();
        const std::vector<Value>& key = storing->key;
        const bool underLoadedKey = m_loadedKey == key;
        // A stored line that nobody touched stands as it was read or written, and has nothing to book, since what is
        // booked is what a line changed since then; unless it goes to another master or is one that the hook can
        // change. Only the others are visited, and copied, so that a failure leaves the lines as they are.
        const bool visitsAll = !underLoadedKey || (m_hooks.updaterecproc && !m_hooks.recprocChanges);
        const std::vector<Line>& lines = storing->inPlace ? m_lines : *storing->lines;
        std::vector<std::pair<std::size_t, Line>> visited;
        visited.reserve(visitsAll ? lines.size() : 4);
        std::vector<Line> dropped;
        for (std::size_t position = 0; position < lines.size(); ++position) {
            const Line& line = lines[position];
            // The last-line filter sees only the lines that can be last, or that the form started.
            const bool mayDrop =
                m_hooks.linefilter ||
                (m_hooks.lastlinefilter && (line.started || m_rubriek.field || position + 1 == lines.size()));
            if (mayDrop && isDropped(lines, position))
                dropped.push_back(line);
            else if (visitsAll || line.touched || !line.booked || line.record->isNew() ||
                     (m_hooks.recprocChanges && m_hooks.recprocChanges(*line.record)))
                visited.emplace_back(position, line);
        }
        for (const Line& line : dropped) {
            deleteStored(line);
            storing->dropped.push_back(line.record.get());
        }
        for (const auto& [position, line] : visited) {
            if (std::optional<Line> written = storeLine(line, key, underLoadedKey))
                storing->written.push_back({line.record, position, std::move(*written)});
            else if (line.touched)
                storing->unchanged.push_back(position);
        }
        for (const Row& entry : m_history)
            insert(Row(entry));
        afterCommit([this, storing, history = m_history.size()] {
            if (storing->key != masterKey())
                return requery(true);
            m_loadedKey = std::move(storing->key);
            m_loadedAt = m_buffer->table().changeCount();
            // A save whose commit was in doubt may prove stored only once the user has gone on with the lines.
            if (m_asSaved) {
                takeStoredUnder(storing->written);
                m_history.erase(m_history.begin(), m_history.begin() + std::min(history, m_history.size()));
            } else {
                m_deleted.clear();
                m_history.clear();
                takeStored(*storing);
            }
            if (m_hooks.afterrequery)
                m_hooks.afterrequery();
        });
    };
    // Within the master's save a failure undoes all of it, so a savepoint of their own would guard nothing.
    inTransaction() ? store() : transaction(store);
}

void tmqpagecontrol::beforeLinesChange()
{
    std::erase_if(m_storing, [this](const std::weak_ptr<Storing>& waiting) {
        const std::shared_ptr<Storing> storing = waiting.lock();
        if (storing && !storing->lines)
            storing->lines = m_lines; // stored in place: the lines shown, in their order, and no others
        return !storing;
    });
}

void tmqpagecontrol::takeStored(Storing& storing)
{
    std::erase_if(m_storing, [&](const std::weak_ptr<Storing>& waiting) {
        const std::shared_ptr<Storing> other = waiting.lock();
        return !other || other.get() == &storing;
    });
    const auto standsWhereItWas = [this](const Written& entry) {
        return entry.position < m_lines.size() && m_lines[entry.position].record == entry.shown;
    };
    // A save mostly writes a line or two, which take the places of those shown; the others stay.
    if (!storing.lines && storing.dropped.empty() && std::ranges::all_of(storing.written, standsWhereItWas)) {
        if (!storing.written.empty())
            beforeLinesChange();
        bool currentWritten = m_current < 0;
        for (Written& entry : storing.written) {
            currentWritten |= int(entry.position) == m_current;
            m_lines[entry.position] = std::move(entry.line);
        }
        for (const std::size_t position : storing.unchanged)
            m_lines[position].touched = false;
        // What was written may differ from what was shown, as a stamp or a text cut to its width.
        if (!storing.written.empty())
            ++m_revision;
        // The current line knows what it was written as, and so must the values that the fields show.
        if (currentWritten)
            makeCurrent(m_current);
        else if (m_hooks.changeline)
            m_hooks.changeline();
        return;
    }
    // The lines as the save found them, less those dropped, with those written as written.
    std::vector<Line> lines = storing.lines ? std::move(*storing.lines) : linesInOrder();
    std::erase_if(lines, [&](const Line& line) {
        return std::ranges::find(storing.dropped, line.record.get()) != storing.dropped.end();
    });
    for (Written& entry : storing.written) {
        const auto line = std::ranges::find(lines, entry.shown, &Line::record);
        if (line != lines.end())
            *line = std::move(entry.line);
    }
    for (Line& line : lines) {
        line.touched = false;
        line.number.reset();
    }
    const int position = m_current >= 0 ? m_current : m_gobottom ? int(lines.size()) : 0;
    show(std::move(lines), position);
}

void tmqpagecontrol::holdAsSaved(bool hold)
{
    if (!hold)
        return m_asSaved.reset();
    if (m_asSaved)
        return;
    keepCurrent();
    m_asSaved.emplace();
    for (const std::vector<Line>* lines : {&m_lines, &m_otherSections, &m_deleted}) {
        for (const Line& line : *lines)
            m_asSaved->emplace_back(line.record, m_clone(*line.record));
    }
}

void tmqpagecontrol::takeStoredUnder(const std::vector<Written>& written)
{
    // The lines stay as the user sees them, also those deleted since. Each that was written becomes the row as it was
    // written, and booked as such, with what the user changed in it since: the next save writes that on top of it,
    // and compares it with what was written, and not with what was read before. What else the lines hold, and what was
    // deleted before, stands as it was: written again, it is found as it is, or gone.
    keepCurrent();
    for (const Written& entry : written) {
        const auto saved = std::ranges::find(*m_asSaved, entry.shown, [](const auto& line) { return line.first; });
        if (saved == m_asSaved->end())
            continue;
        for (std::vector<Line>* lines : {&m_lines, &m_otherSections, &m_deleted}) {
            const auto line = std::ranges::find(*lines, entry.shown, &Line::record);
            if (line == lines->end())
                continue;
            const Line& asWritten = entry.line;
            const auto since = m_clone(*line->record);
            line->record->assignFrom(*asWritten.record);
            for (const Field& field : since->table().fields()) {
                if (const Value value = since->get(field); value != saved->second->get(field))
                    line->record->set(field, value);
            }
            line->booked = asWritten.booked;
            line->touched = true;
            break;
        }
    }
    m_asSaved.reset();
    ++m_revision;
    makeCurrent(m_current);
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
    key.reserve(m_links.size());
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
    beforeLinesChange();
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
    return linesInOrder();
}

std::vector<tmqpagecontrol::Line> tmqpagecontrol::linesInOrder() const
{
    std::vector<Line> lines = m_lines;
    lines.insert(lines.end(), m_otherSections.begin(), m_otherSections.end());
    sort(lines);
    return lines;
}

/// Each save orders every line, and most of them are as they were read or written.
int tmqpagecontrol::numberOf(const Line& line) const
{
    if (line.touched || !line.number)
        line.number = numberOf(*line.record);
    return *line.number;
}

void tmqpagecontrol::sort(std::vector<Line>& lines) const
{
    if (!m_rubriek.field)
        return sortByPlace(lines, [this](const Line& line) { return numberOf(line); });
    sortByPlace(lines, [this](const Line& line) { return std::pair(sectionOf(*line.record), numberOf(line)); });
}

bool tmqpagecontrol::isInOrder(const std::vector<Line>& lines) const
{
    const auto outOfOrder = [this](const Line& line, const Line& next) {
        if (m_rubriek.field) {
            const Value section = sectionOf(*line.record);
            const Value nextSection = sectionOf(*next.record);
            if (section != nextSection)
                return nextSection < section;
        }
        return numberOf(next) < numberOf(line);
    };
    return std::ranges::adjacent_find(lines, outOfOrder) == lines.end();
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
    // Without sections only the last line of all is last, which saves comparing each line's section with the next.
    const bool isLast =
        position + 1 == lines.size() || (m_rubriek.field && sectionOf(*lines[position + 1].record) != sectionOf(line));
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

namespace {

using Fields = std::vector<const Field*>;

/// Keeps `changed`, in the order of the table's fields, telling whether `field` now differs from what it held.
void noteChange(Fields& changed, const Record& record, const Field& field)
{
    const auto at = std::ranges::lower_bound(changed, &field, std::less<>());
    const bool listed = at != changed.end() && *at == &field;
    if (const bool differs = isChangedField(record, field); differs && !listed)
        changed.insert(at, &field);
    else if (!differs && listed)
        changed.erase(at);
}

} // namespace

std::optional<tmqpagecontrol::Line> tmqpagecontrol::storeLine(const Line& line, const std::vector<Value>& key,
                                                              bool underLoadedKey)
{
    const Record& original = *line.record;
    // What a line that may have been changed changed is worked out once, and handed on through the hook to the write.
    bool linked = !line.touched;
    Fields changed;
    if (line.touched) {
        linked = std::ranges::all_of(
            m_links, [&](const Link& link) { return original.get(*link.field) == key[&link - m_links.data()]; });
        if (linked)
            changed = original.changedFields();
    }
    // Most lines of a save are unchanged, and copying each of them would cost more than the writes of the others.
    if (line.touched ? line.booked && !original.isNew() && linked && changed.empty()
                     : isUnchanged(line, key, underLoadedKey)) {
        // With nothing to book and no hook to hear of it, saving it writes nothing.
        if (!booksLines())
            return std::nullopt;
        // Only the hook can change it then, and what was booked is the line as it stands.
        if (!m_updatefield)
            return storeHeard(line);
    }
    // A copy is written, so that a failure further on leaves nothing of this attempt in the line.
    const auto record = m_clone(original);
    if (!line.touched || !linked) {
        link(*record);
        changed = record->changedFields();
    }
    // A text cut to its width or an amount rounded may be what the line held.
    std::erase_if(changed, [&](const Field* field) {
        const Value value = record->get(*field);
        Value fitted = field->fit(value);
        if (fitted == value)
            return false;
        record->set(*field, fitted);
        return !isChangedField(*record, *field);
    });

    // After an update conflict, what has been booked is what the other writer stored, and not what was loaded.
    std::shared_ptr<const Record> booked = line.booked;
    if (!record->isNew() && keepsBooked()) {
        const auto stored = m_clone(*record);
        stored->revertChanges();
        booked = stored;
    }

    book(booked.get(), record.get());
    if (m_hooks.updaterecproc) {
        m_hooks.updaterecproc(*record, booked ? *booked : *blank());
        changed = record->changedFields(); // the hook may change any field
    }
    if (record->isNew() || !changed.empty()) {
        for (const Field* field : stamp(*record, record->isNew() ? Audit::Created : Audit::Updated)) {
            if (field)
                noteChange(changed, *record, *field);
        }
        saveAndReread(*record, changed); // with what another writer changed in its other fields
    }
    // Lines that book nothing only need to know that this one is stored, and not a copy of what it holds.
    return Line{record, keepsBooked() ? m_clone(*record) : record};
}

std::optional<tmqpagecontrol::Line> tmqpagecontrol::storeHeard(const Line& line)
{
    if (m_hooks.recprocChanges && !m_hooks.recprocChanges(*line.record))
        return std::nullopt;
    const auto record = m_clone(*line.record);
    m_hooks.updaterecproc(*record, *line.record);
    Fields changed = record->changedFields();
    if (changed.empty())
        return std::nullopt;
    for (const Field* field : stamp(*record, Audit::Updated)) {
        if (field)
            noteChange(changed, *record, *field);
    }
    saveAndReread(*record, changed); // with what another writer changed in its other fields
    return Line{record, keepsBooked() ? m_clone(*record) : record};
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
