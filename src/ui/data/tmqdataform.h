#pragma once

#include "platform/db/errors.h"
#include "platform/db/lookup.h"
#include "ui/controls/popup_menu.h"
#include "ui/data/filter_clause.h"
#include "ui/detail/tmqpagecontrol.h"
#include "ui/form/tmqform.h"

namespace quendral {

class RecordEditor;
class tmqkeyinput;
struct SearchResult;

/// Something that happened to a record and for which a letter may be due.
struct tmqautoevent {
    QString event;   ///< such as "XSL"
    QString dossier; ///< the record's key
    Row record;
    QString info = {};
};

/// How a data form searches, browses and filters.
struct DataSearch {
    /// The order of first, previous, next and last, until a search chooses another; null for the main index.
    const Index* navindex = nullptr;
    /// The search (opzoeken) of F2, the one of `nvlocatealt`, and the one that follows a filter. Empty ones of F2 and
    /// of the filter form are the lookup's.
    FormRef opzform = {}, opzformalt = {}, opzfilt = {};
    /// The filter form of Ctrl+F2; without one the filter is entered in the form's own fields.
    FormRef filtform = {};
    /// An expression that limits what the search offers.
    QString Filter = {};
    /// It opens with its search.
    bool autosearch = false;
};

/// Where the keys of new records come from.
struct DataNumbering {
    /// The counter from which the keys of new records are drawn; empty for the lookup's.
    QString bestandscode = {};
    /// The form that chooses another counter before each new record.
    FormRef dbform = {};
    /// The counter that the answer of `dbform` stands for; without it, the answer is the counter's code.
    std::function<QString(const Value& answer)> counterOf = {};
    /// Off: the drawn key is taken at once.
    bool allowkeyinput = true;
    /// A typed key gives the drawn number back, and does not move the counter.
    bool bestandscode_no_update = false;
    /// Off: a new key is confirmed first, it may occur more than once, and there is no filter entry.
    bool formfield = true;
    /// A new record starts as a copy of the one whose key is all nines.
    bool copytemplate = false;
    /// The width to which a drawn number is padded with zeros, where that is less than the key field's.
    int nullleadpos = 0;
    /// The key names a folder or file, so a new one may hold no path separator and no "..". Those stored before stay.
    bool keyNamesFolder = false;
};

/// What a data form offers besides new, edit and delete, and how it edits.
struct DataActions {
    bool allowcopy = false;
    bool allowimportexport = true;
    bool allownavigate = true;
    bool allowprintfilter = false;
    bool allowexportfilter = false;
    /// The module whose edit permission guards edit and delete.
    QString permisedit = {};
    /// Deleting asks whether the goods go back into stock (voorraad).
    bool voorraaddelupd = false;
    /// The name of the control that gets the focus after new and edit; by default the first that can.
    QString firstfieldfocus = {};
};

/// How a data form prints its records.
struct DataPrinting {
    /// The print form (afdruk: print) and the word-processor form.
    FormRef afdform = {}, wordautoform = {};
    /// The print form takes the record's key, and before that its group, in place of printing a list.
    bool printdoc = false, printdocgroep = false;
    /// A print is offered after saving a new document; or any document; or one for which the condition holds.
    bool autoprint = false, always_ask_for_print = false;
    Predicate ask_for_print_when = {};
    /// That print is made without a question.
    bool afdcrea = false;
    /// The default button (eerste knop) of the question: 1 is Yes, 2 No. With 2 the print form can stand in for it.
    int eersteknop = 2;
    bool showprintformautoprint = true;
};

/// While browsing, a key can be typed straight onto the form: in this index, padded to so many positions, and with
/// this quick search for a text that is no key. By default these are the lookup's.
struct DirectSearch {
    bool enable = false;
    const Index* index = nullptr;
    int nullleadpos = 0;
    FormRef searchform = {};
};

/// The options of a data form, set with designated initializers where it is made:
///
///     TarraForm() : tmqdataform("Tarrabestand", Tarra::lookup, {.printing = {.afdform = forms::prttarra}}) {}
struct DataFormOptions {
    FormWindowing windowing = {};
    FormAccess rights = {};
    DataSearch searching = {};
    DataNumbering numbering = {};
    DataActions actions = {};
    DataPrinting printing = {};
    DirectSearch direct_search = {};
};

/// The form that maintains the records of one table: browse, search, new, edit, save, undo, delete, copy and print.
/// Its controls edit the record that it binds; the table is written only by a save, in one transaction with the
/// second table and the lines of every `detail` block.
///
/// It opens with: a key ("" for the last record, "-1" to enter a filter), then the flags modal, print, close and edit.
/// A modal one creates a record when it has no key, closes after a save, and returns the key shown.
class tmqdataform : public tmqform {
public:
    /// The lookup gives the table, its main index, and the defaults for search, filter form, counter and padding.
    tmqdataform(const QString& caption, const Lookup& lookup, DataFormOptions options = {});
    /// For a table by one of its indexes.
    tmqdataform(const QString& caption, KeyIndex mainindex, DataFormOptions options = {});
    ~tmqdataform() override;

    // Its options, from the constructor; a form may still change them before it opens, and stored properties after.

    DataSearch searching;
    DataNumbering numbering;
    DataActions actions;
    DataPrinting printing;
    DirectSearch direct_search;

    // Its state.

    /// The record shown is the first, is the last; there is none.
    bool nvbof() const { return m_nvbof; }
    bool nveof() const { return m_nveof; }
    bool nvtableempty() const { return m_nvtableempty; }
    /// The counter that `dbform` chose for the new record (dagboek: journal); empty when it chose none.
    const QString& dagboek() const { return m_dagboek; }
    /// What `dbform` answered for the new record; empty when it did not run.
    const Value& numberChoice() const { return m_numberChoice; }
    /// The key of the record that is being copied.
    const QString& sel_copyfromkey() const { return m_sel_copyfromkey; }
    std::vector<tmqautoevent> events;

    const Table& table() const { return m_lookup.table(); }
    Record& record() const;
    /// The record as it was when the edit began; blank for a new one.
    const Row& recordold() const { return m_recordold; }
    /// The key shown, and the group in front of it.
    QString keyShown() const;
    QString groupShown() const;
    /// The counter that new keys come from now.
    QString counter() const { return m_dagboek.isEmpty() ? numbering.bestandscode : m_dagboek; }

    // What the toolbar, the keys and the Acties menu call.

    void nvgofirst();
    void nvgoprev();
    void nvgonext();
    void nvgolast();
    /// Saves a pending edit, then shows the record with this key (group first), else the one that follows it.
    void goTo(const QString& code, bool edit = false) override;
    bool saveAndClose() override;
    /// Reads the record shown anew, with its lines.
    void nvreread();
    /// While browsing, reads the record anew when its lines may have been changed by others.
    void followChanges() override;

    virtual void nvnew();
    virtual void nvedit();
    /// False when the form stays in edit.
    virtual bool nvsave();
    virtual void nvundo();
    /// `silent` asks nothing.
    virtual void nvdelete(bool silent = false);
    virtual bool nvcopy(bool withoutQuestion = false);
    /// With a filter it prints the list of the records that pass.
    virtual void nvprint(const QString& filter = {});
    void nvwordauto();
    void nvimportexport(const QString& definition = "STANDAARD");

    /// The searches; true when a record was chosen.
    bool nvlocate();
    bool nvlocatealt();
    /// Asks for a filter unless one is given, and searches among the records that pass.
    void nvfiltloc(const QString& filter = {});
    /// Starts the entry of a filter in the form's own fields.
    void nvsearch();
    enum class FilterUse { Search = 1, Print = 2, Export = 3 };
    void nvsavefilter(FilterUse use = FilterUse::Search);

    /// Loads, stores and deletes these lines with the record. `detail(...)` does this by itself.
    void attach(tmqpagecontrol& lines);
    bool isFormField(const Control& control) const override;

protected:
    /// The input for the key of the record, "Tmqkeyinput1". A form whose keys are always drawn can do without.
    tmqkeyinput& masterKey(const QString& caption, Binding source);
    tmqkeyinput& masterKey(Binding source);
    /// In place of `bind<T>()`, for a form that serves one of several tables.
    Row& bindRow();
    /// A record of a second table that holds the rest of the same record, under an index of the same name.
    template <class R>
    R& bindTable2()
    {
        R& second = bind<R>();
        m_table2 = &second;
        return second;
    }
    /// Adds an item to the Acties menu, offered while browsing unless a condition is given.
    void addAction(const QString& caption, Action action, Predicate offeredWhen = {});

    // Hooks that may ask and show things.

    /// A record was read, or a new one has got its key.
    virtual void record_selected() {}
    virtual void beforenew() {}
    /// A new record's key is about to be drawn from `counter`: false refuses the new record, and nothing is drawn.
    virtual bool beforedraw(const QString& /*counter*/) { return true; }
    /// The record is blank or has its drawn key: the place to fill in its group.
    virtual void afternew() {}
    /// The key of a new record is about to be looked up.
    virtual void setkey() {}
    /// Fills the defaults of a new record; then come `createdetail`, `record_selected` and `oncreate`.
    virtual void initvalues() {}
    virtual void createdetail() {}
    virtual void oncreate() {}
    /// False refuses the edit, for lack of rights.
    virtual bool beforeedit() { return true; }
    virtual void afteredit() {}
    /// The form's own check (controle) before a save; see `Check`.
    virtual QString controledata() { return {}; }
    /// The last chance to change the record or to ask something; false stops the save.
    virtual bool beforesave() { return true; }
    /// After the commit of a new record, of a changed one, and of either.
    virtual void aftercreate() {}
    virtual void aftersave() {}
    virtual void autoevents() {}
    virtual void beforeundo() {}
    /// Once for each undo that does not close the form, also a declined one. With true, the record that was being
    /// created is about to be dropped.
    virtual void afterundo(bool /*halfCreated*/) {}
    /// The form's own check before a delete, ahead of the lock and the question; see `Check`.
    virtual QString controledelete() { return {}; }
    /// The user has confirmed and the record is locked; false keeps it.
    virtual bool beforedelete() { return true; }
    /// Nothing cancels the copy, a text is its key, and an empty text has a key drawn.
    virtual std::optional<QString> nvcopy_before() { return QString(); }
    virtual void nvcopyafther() {}
    /// Loads what depends on the record.
    virtual void requerydetail(bool force);
    virtual void nvexportfilter(const QString& /*filter*/) {}
    /// The form's own search for a typed text that is no key; true when it has dealt with it.
    virtual bool nv_direct_search_user(const QString& /*typed*/) { return false; }
    virtual QString nv_direct_search_value_modify(const QString& typed) { return typed; }

    // Hooks inside the transaction: they must not ask or show anything, and refuse by raising an Error.

    /// Just before the record is written.
    virtual void eventsave() {}
    /// Just after it: stores what depends on it.
    virtual void storeviews();
    /// Just before it is deleted: deletes what depends on it.
    virtual void nvupddel(Stock stock);
    /// Changes the copy before it is written; then copies what depends on `sel_copyfromkey`.
    virtual void nvcopy_update_record() {}
    virtual void nvcopyview(const QString& /*newKey*/) {}

    Layout frame(Layout content) override;
    bool Init() override;
    bool keyPressed(const QKeyEvent& key) override;
    void closeRequested() override;
    void unload() override;
    std::vector<Record*> editedRecords() const override;
    std::vector<StoredProperty> properties() override;

private:
    // Opening and browsing
    bool showOpeningRecord();
    Layout actionBar();
    tmqbuttonmenu& actionsMenu();
    QString statusText() const;
    void navigate(void (RecordEditor::*move)());
    void showRecord();
    void notePosition();
    bool position();

    // New records
    bool newkey();
    void cancelkey();
    bool acceptKey();
    bool createRecord();
    bool isDrawnKey() const;

    // Changes
    bool permits(bool allowed) const;
    bool hasEditPermission() const;
    bool claim(bool needsSecondPart);
    void startEditing();
    QString controleverplicht();
    bool write();
    std::optional<bool> settle(const CommitInDoubtError& doubt);
    void showSaved();
    void savedThenLost(const ConnectionLostError& lost);
    void printAfterSave(bool wasNew);
    void printDocument(bool atOnce);

    // Searches and keys
    bool locate(const FormRef& searchForm, const QString& userFilter, bool takesOrder);
    Key keyOf(const SearchResult& chosen) const;
    QString makefilter();
    void endFilterEntry();
    QString compareSign() const;
    bool compareKeyPressed(const QKeyEvent& key);
    bool browsingKeyPressed(const QKeyEvent& key);
    bool editingKeyPressed(const QKeyEvent& key);
    bool typeAheadKeyPressed(const QKeyEvent& key);
    bool nv_direct_search();
    void setTypedKey(const QString& typed);

    Lookup m_lookup;
    std::optional<Row> m_row;
    Record* m_table2 = nullptr;
    std::unique_ptr<RecordEditor> m_editor;
    Row m_recordold;
    std::vector<tmqpagecontrol*> m_details;
    tmqkeyinput* m_keyInput = nullptr;
    std::vector<MenuItem> m_ownActions;
    /// The comparisons chosen while a filter is entered.
    std::map<const Field*, Match> m_comparerec;
    QString m_typedKey;
    /// The number drawn for the new record; 0 when there is none to give back.
    qint64 m_newnumber = 0;
    /// A save of this edit whose commit was in doubt, and which the user gave up asking the server about.
    std::optional<CommitInDoubtError> m_inDoubt;
    /// It closes after a save and returns a key; and also closes after an undo.
    bool m_retkey = false;
    bool m_creatierecord = false;
    /// It has no key to return.
    bool m_canceled = false;
    bool m_nvbof = true;
    bool m_nveof = true;
    bool m_nvtableempty = true;
    /// The table's change count when they were noted.
    quint64 m_positionNotedAt = 0;
    QString m_dagboek;
    Value m_numberChoice;
    QString m_sel_copyfromkey;
};

} // namespace quendral
