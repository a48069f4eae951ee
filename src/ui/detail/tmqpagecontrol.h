#pragma once

#include "platform/db/record.h"

#include <functional>
#include <memory>
#include <optional>

namespace quendral {

struct Delete_hist;

/// Whether what is deleted goes back into stock.
enum class Stock { Update, Leave };

/// The lines of one master record: loaded together, edited in memory, and stored in the master's transaction.
/// It has no widgets. Forms declare a `Lines<T>` (lines.h) and show it with `detail(...)`.
///
/// The current line lives in one fixed record, so that controls can be bound to its members. Lines are numbered in
/// steps of 20, an inserted one halfway between its neighbours, and are never renumbered.
class tmqpagecontrol {
public:
    /// Positions of lines, in ascending order.
    using Selection = std::vector<int>;

    tmqpagecontrol(const tmqpagecontrol&) = delete;
    tmqpagecontrol& operator=(const tmqpagecontrol&) = delete;
    virtual ~tmqpagecontrol() = default;

    /// The lines that are shown: with sections, those of the current one.
    int count() const { return static_cast<int>(m_lines.size()); }
    Record& at(int position) const;
    /// -1 without lines.
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int position);
    /// The current line; blank without lines.
    Record& buffer() const { return *m_buffer; }
    bool isNumbered() const { return m_detail != nullptr; }
    /// Differs from before whenever lines were loaded, added or removed.
    int revision() const { return m_revision; }

    /// Loads the lines of the master, unless they are loaded already. An empty master key has none.
    void requery(bool force = false);
    /// Counts the loads, as a new record's lines are loaded when it is created.
    int loads() const { return m_loads; }
    /// Whether this program may have written to the lines' table since they were loaded, as a procedure does that
    /// changes the lines of the master shown.
    bool mayBeOutdated() const { return m_loadedKey && m_buffer->table().changeCount() != m_loadedAt; }
    /// Shows the lines of the current section, if that is another one by now.
    void requeryrubriek();
    /// Writes what changed, with its bookings and history, in one transaction, or in the one that is open, with which
    /// the writes stand or fall. Once that has been committed the lines are loaded anew; after a failure they are as
    /// the user left them. A commit in doubt that proves stored only once the user has gone on with the lines leaves
    /// them as he has them by then, on top of what it wrote.
    void storeview();
    /// While a save's commit is in doubt and the user goes on with the lines: true remembers them as they were saved,
    /// once, so that when it proves stored what he changed since goes on top of what it wrote; false forgets them.
    void holdAsSaved(bool hold);
    /// Deletes the stored lines of all sections, in one transaction.
    void deleteall(Stock stock = Stock::Update);
    /// Books the quantity of every line back, and deletes nothing.
    void upddeleteall();
    /// Stores under the master a copy of each line of another one.
    void copyFromMaster(const Value& sourceKey);
    /// The lines of all sections, for settling an update conflict.
    std::vector<Record*> records();

    // These say whether they did anything.
    /// Adds a line at the end.
    bool newLine();
    /// Adds the line that a new master starts with before anyone asked for one. While it stays as the last-line filter
    /// finds it, storing drops it wherever it stands, also once the user has added lines after it.
    bool startLine();
    /// Adds a line before the current one, if a number is free there.
    bool insertLine();
    /// Deletes the current line. `quiet` asks nothing, and gives nothing back to stock.
    bool deleteLine(bool quiet = false);
    bool up();
    /// To the next line, or to a new one after the last.
    bool down();
    /// Empties the current line, so that it can be typed again.
    bool reenter();
    /// Adds a line with these values at the end.
    void append(const Record& values);
    /// The same for a line whose quantity has been booked already: only a later difference is.
    void insertrecord(const Record& values);

    /// Remembers up to a hundred lines for pasting, also under another master.
    void copyline(const Selection& selection);
    bool hasCopiedLines() const { return !m_copied.empty(); }
    /// Pastes them before the current line, as far as numbers are free, or at the end.
    void pasteline();
    void pastelinenew();
    /// Deletes lines without a question or a history.
    void deleteselected(const Selection& selection);
    bool hasUpdatescreen() const { return bool(m_hooks.updatescreen); }
    /// Asks for a change and makes it to these lines.
    void updateline(const Selection& selection);

    /// Deleting a stored line asks whether its goods go back into stock (voorraad: stock).
    bool voorraaddelupd = false;
    /// Goes into the delete history.
    QString formName;

protected:
    using Change = std::function<void(Record&)>;
    using Test = std::function<bool(const Record&)>;

    /// A field of the line, and what it holds in the lines that are wanted.
    struct Link {
        const Field* field = nullptr;
        std::function<Value()> value;
    };

    /// See `Lines` for what each does.
    struct Hooks {
        std::function<bool()> new_before, down_before;
        std::function<void()> new_after, down_after, afterrequery, changeline;
        Change setkey, bufferupdate;
        Test delete_before, linefilter, lastlinefilter;
        std::function<void(const Record&)> upddel, afterdelete, beforedelete;
        std::function<void(Decimal, const Record&)> updatefieldproc;
        std::function<void(Record&, const Record&)> updaterecproc;
        /// False where `updaterecproc` reads only the line, so that what a stored line held need not be kept beside it.
        bool recprocReadsOld = true;
        /// Whether `updaterecproc` can change a line that is as it was read; without it, it may change any line.
        Test recprocChanges;
        std::function<bool(const Record&, Delete_hist&)> delete_hist;
        std::function<Change()> updatescreen;
    };

    /// Copies a record into one of the type that the hooks take.
    using Cloner = std::shared_ptr<Record> (*)(const Record&);
    tmqpagecontrol(const Table& table, Cloner clone);
    /// The lines of all sections, section by section.
    std::vector<const Record*> allLines() const;

    /// The first is the master key.
    std::vector<Link> m_links;
    Link m_rubriek;
    const Field* m_detail = nullptr;
    const Field* m_updatefield = nullptr;
    std::vector<const Field*> m_articleFields;
    std::vector<const Field*> m_copyfields;
    bool* m_hoofddetail = nullptr;
    bool m_copylast = false;
    bool m_gobottom = false;
    Hooks m_hooks;

private:
    struct Line {
        std::shared_ptr<Record> record;
        /// As stock knows it; null for a line that has not been booked.
        std::shared_ptr<const Record> booked;
        /// For a deleted line.
        Stock stock = Stock::Update;
        /// Made by `startLine`, not asked for.
        bool started = false;
        /// May hold other values than when it was read or written: it has been the current line, or was changed or
        /// handed out for changing. Storing compares only such lines with what they held.
        bool touched = false;
        /// Its number as the last ordering read it, which holds for as long as the line is not touched.
        mutable std::optional<int> number;
    };

    /// A line that a save wrote: the one shown, where it stood, and the line as written.
    struct Written {
        std::shared_ptr<Record> shown;
        std::size_t position = 0;
        Line line;
    };

    /// What a save leaves for its commit to take in.
    struct Storing {
        /// The master's key that the lines were stored under.
        std::vector<Value> key;
        std::vector<Written> written;
        /// Where the lines that were touched but needed no writing stand.
        std::vector<std::size_t> unchanged;
        /// Lines that the filters dropped.
        std::vector<const Record*> dropped;
        /// The lines were stored where they are shown, in their order.
        bool inPlace = false;
        /// The lines as the save found them, in their order. Of lines stored in place a copy is taken only once they
        /// change before the commit.
        std::optional<std::vector<Line>> lines;
    };

    // Loading and storing.
    std::vector<Value> masterKey() const;
    std::vector<Line> readLines(const std::vector<Value>& key) const;
    void show(std::vector<Line> lines, int position);
    std::vector<Line> gather();
    /// The lines of all sections, in their order, as they are.
    std::vector<Line> linesInOrder() const;
    /// To be called before the lines shown are added to, removed, replaced or reordered: saves that wait for their
    /// commit keep the lines as they found them.
    void beforeLinesChange();
    /// Once a save's commit is in: the lines become what it stored.
    void takeStored(Storing& storing);
    /// The lines as the user sees them, on top of what a save stored.
    void takeStoredUnder(const std::vector<Written>& written);
    void sort(std::vector<Line>& lines) const;
    bool isInOrder(const std::vector<Line>& lines) const;
    int numberOf(const Line& line) const;
    /// Section and number: lines are kept in this order.
    std::pair<Value, int> placeOf(const Record& line) const;
    Value sectionOf(const Record& line) const;
    bool isDropped(const std::vector<Line>& lines, std::size_t position) const;
    void link(Record& line) const;
    /// Whether storing a line books its quantity or tells a hook what it was.
    bool booksLines() const;
    /// Whether a stored line keeps a copy of what it held, for the hooks that compare a line with what it was.
    bool keepsBooked() const;
    /// `underLoadedKey`: the key is the one that the lines were loaded or last stored with.
    bool isUnchanged(const Line& line, const std::vector<Value>& key, bool underLoadedKey) const;
    /// Returns the line as it has been written under the master `key`, or nothing where it stands as it is.
    std::optional<Line> storeLine(const Line& line, const std::vector<Value>& key, bool underLoadedKey = false);
    /// An unchanged line that books nothing, which only the hook may change.
    std::optional<Line> storeHeard(const Line& line);
    void deleteStored(const Line& line);
    void removeRow(Record& row) const;
    void book(const Record* booked, const Record* line) const;

    // Editing.
    std::shared_ptr<Record> blank() const;
    void keepCurrent();
    void makeCurrent(int position);
    void place(int position, Line line);
    Line prepare(const Record& values, int number) const;
    int numberOf(const Record& line) const;
    int nextNumber() const;
    std::optional<int> numberBeforeCurrent() const;
    void drop(int position, Stock stock);
    Stock askAboutStock(bool quiet) const;
    void noteInHistory();

    Cloner m_clone;
    std::shared_ptr<Record> m_buffer;
    std::vector<Line> m_lines;
    std::vector<Line> m_otherSections;
    std::vector<Line> m_deleted;
    std::vector<Row> m_history;
    std::vector<Row> m_copied;
    std::optional<std::vector<Value>> m_loadedKey;
    /// The table's changeCount() when the lines were loaded.
    quint64 m_loadedAt = 0;
    Value m_section;
    int m_current = -1;
    int m_revision = 0;
    /// The lines as a save whose commit is in doubt saved them, with what each held then.
    std::optional<std::vector<std::pair<std::shared_ptr<Record>, std::shared_ptr<const Record>>>> m_asSaved;
    /// The saves of these lines whose commits are still to come.
    std::vector<std::weak_ptr<Storing>> m_storing;
    int m_loads = 0;
};

} // namespace quendral
