#pragma once

#include "platform/db/lookup.h"
#include "ui/controls/text_box.h"
#include "ui/grid/grid_row.h"

namespace quendral {

struct SearchRequest;
struct SearchResult;

/// The input for a code of another table. It pads and checks the code, shows its description, searches on F2, after a
/// filter on Ctrl+F2 and for a typed text that is no code, and opens the table's data form. Its `changed` hook is the
/// place to take defaults from `record`.
///
///     key("Klant", r.tar_klt, Klpx::lookup).fills(r.tar_klnam)
class tmqkeyinput : public FluentText<tmqkeyinput> {
public:
    /// The characters of its description that an input keeps where its window is narrow, unless told otherwise.
    static constexpr int leastDescription = 14;

    tmqkeyinput(QString caption, Binding source, Lookup lookup);

    /// Where this input differs from its lookup; an empty name takes a form away.
    tmqkeyinput& opzform(const FormRef& name) { return set(m_lookup.opzform, name); }
    tmqkeyinput& dataform(const FormRef& name) { return set(m_lookup.dataform, name); }
    tmqkeyinput& filtform(const FormRef& name) { return set(m_lookup.filtform, name); }
    tmqkeyinput& quickSearch(const FormRef& name) { return set(m_lookup.nulllead_searchform, name); }
    tmqkeyinput& nulllead(bool on = true) { return set(m_lookup.nulllead, on); }
    tmqkeyinput& nullleadpos(int positions) { return set(m_nullleadpos, positions).nulllead(); }
    /// The search after the filter form, and while the group is empty.
    tmqkeyinput& opzfilt(const FormRef& name) { return set(m_opzfilt, name); }
    /// The field of the chosen row that becomes the code, in place of the search's own.
    tmqkeyinput& opzreturn(Operand field) { return set(m_opzreturn, field.field); }
    /// The form that is offered to create a code that does not exist.
    tmqkeyinput& creaform(const FormRef& name) { return set(m_creaform, name); }
    /// For an input that serves several tables: its lookup and its place are asked for at every refresh.
    tmqkeyinput& switches(std::function<std::pair<Lookup, Binding>()> get) { return set(m_switch, get); }

    /// An empty code is refused.
    tmqkeyinput& required() { return set(m_allowblank, false); }
    /// A code that does not exist is accepted all the same; `invalidinput()` then tells.
    tmqkeyinput& allowinvalidinput(bool on = true) { return set(m_allowinvalidinput, on); }
    /// A plain text box that can search: any text is accepted, and it has no description or data button.
    tmqkeyinput& free();
    /// The group (groep) in front of the code.
    tmqkeyinput& tablegroep(Binding group) { return set(m_group, group); }
    /// The group of the row that the user chooses is written into `tablegroep`.
    tmqkeyinput& retgroep() { return set(m_retgroep, true); }
    /// Limits what both searches offer.
    tmqkeyinput& filter(std::function<Condition()> get) { return set(m_where, get); }
    /// The quick search is offered only while this holds.
    tmqkeyinput& quickSearchWhen(Predicate condition) { return set(m_nullleadCondition, condition); }

    /// Keeps the description in a place of the form's own, as a copy.
    tmqkeyinput& fills(Binding description) { return set(m_description, description); }
    /// Without a row, the description stays as it was.
    tmqkeyinput& keepsDescription() { return set(m_updateobjectblank, false); }
    /// Without a row, the user can type the description.
    tmqkeyinput& alloweditname() { return set(m_alloweditname, true); }
    /// Another description than the lookup's.
    tmqkeyinput& describedBy(RowFunction<QString> text) { return set(m_describe, text); }
    /// The room for the description, in characters, and where its window has not that room the least that it keeps:
    /// without one, `leastDescription`.
    tmqkeyinput& descriptionWidth(int characters, int least = 0)
    {
        m_descriptionLeast = least;
        return set(m_descriptionWidth, characters);
    }
    tmqkeyinput& withoutDescription() { return set(m_showsDescription, false); }
    /// The tool tip for the code's row.
    tmqkeyinput& tooltipexpr(RowFunction<QString> text) { return set(m_tooltip, text); }
    /// A button that finds or creates the customer of an identity card.
    tmqkeyinput& eid(bool on = true) { return set(m_eid, on); }

    /// Runs before the code is looked up; false refuses it.
    tmqkeyinput& checkok(Hook hook) { return set(m_checkok, hook); }
    /// Runs on the row that was found; false refuses the code.
    tmqkeyinput& endcheck(RowFunction<bool> hook) { return set(m_endcheck, hook); }
    /// Runs whenever it is left with an accepted code, changed or not.
    tmqkeyinput& exitfield(Action action) { return set(m_exitfield, action); }
    /// Runs on the row that the user chose in a search.
    tmqkeyinput& selectedrecord(RowFunction<bool> hook) { return set(m_selectedrecord, hook); }
    /// Makes it the key of a data form: on Enter or Tab, `accept` decides in place of the lookup.
    tmqkeyinput& asMaster(Predicate accept);

    const Lookup& lookup() const { return m_lookup; }
    /// Looks in another table from now on.
    void setLookup(const Lookup& lookup);
    QString code() const;
    /// The code's row; blank when there is none. `record().as<Klpx>()` gives it a type.
    Row record() const;
    bool acceptsAnyCode() const { return m_allowinvalidinput; }
    /// It was last left with a code that does not exist.
    bool invalidinput() const { return m_invalidinput; }
    /// The description as shown.
    const QString& description() const { return m_shownDescription; }
    /// Puts a code in by program, and runs the `changed` hooks when it is another one.
    void setvalue(const QString& text);
    /// Puts a code in as if it was typed and confirmed with Enter.
    void enter(const QString& text);
    /// The check that is refusing the code has told the user why, so the input adds no "Ongeldige invoer !".
    void refusalExplained() { m_refusalExplained = true; }

    std::vector<StoredProperty> properties() override;
    bool holdsOwnControls() const override { return true; }

protected:
    QWidget* createWidget() override;
    void display() override;
    bool showsOnlyItsValue() const override { return false; } // also its row's description and buttons
    /// Behind a page its row, description and buttons wait for that page like its value, once they have been shown:
    /// until then its buttons count in the room that the form takes. One that switches tables, and one in a list, show
    /// at every refresh.
    bool canShowLater() const override { return m_shown && !m_switch && m_dataButton; }
    std::optional<Value> parse(const QString& typed) const override;
    bool validate(LeftBy how) override;
    bool keyPressed(const QKeyEvent& key) override;
    bool doubleClicked() override;

private:
    enum class Verdict { Accepted, Refused, RefusedAtOnce };

    QWidget* makeDescriptionBox();

    // The code and its row
    QString group() const;
    const std::optional<Row>& row() const;
    bool isPadded(const QString& typed) const;
    QString padded(const QString& typed) const;
    void putCode(const QString& text);
    void updatechild();
    void setDescription(const QString& text) { setDescription(text, text); }
    void setDescription(const QString& text, const QString& shown);
    void describeFrom(Row found);
    QString toolTipOf(Row& found) const;

    // Validation
    Verdict judge();
    bool isPassedAsStored() const;
    bool acceptMasterKey();
    bool offerQuickSearch();
    bool creatie();

    // Searches and the data form
    SearchRequest request(const QString& storedFilter) const;
    const FormRef& searchForm() const;
    std::optional<QString> chooseInSearch(const FormRef& formName, const QString& userFilter = {});
    QString take(const SearchResult& chosen);
    void enterChoice(const std::optional<QString>& chosen);
    void search();
    void searchWithFilter();
    bool hasDataForm() const;
    void openDataForm();
    QString runDataForm(const QList<Value>& arguments);
    void readIdentityCard();

    Lookup m_lookup;
    std::function<std::pair<Lookup, Binding>()> m_switch;
    FormRef m_opzfilt;
    FormRef m_creaform;
    const Field* m_opzreturn = nullptr;
    int m_nullleadpos = 0;
    int m_descriptionWidth = 30;
    int m_descriptionLeast = 0;
    bool m_allowblank = true;
    bool m_allowinvalidinput = false;
    bool m_retgroep = false;
    bool m_updateobjectblank = true;
    bool m_alloweditname = false;
    bool m_showsDescription = true;
    bool m_eid = false;
    Binding m_group;
    Binding m_description;
    std::function<Condition()> m_where;
    Predicate m_nullleadCondition;
    RowFunction<QString> m_describe;
    RowFunction<QString> m_tooltip;
    Hook m_checkok;
    RowFunction<bool> m_endcheck;
    RowFunction<bool> m_selectedrecord;
    Action m_exitfield;
    Predicate m_acceptMaster;

    /// Expressions that a site can store.
    QString m_filter;
    QString m_quickFilter;
    QString m_tooltipexpr;

    /// The code's row, and for what it was read.
    struct Found {
        const Index* index = nullptr;
        QString group, code;
        quint64 changeCount = 0;
        bool operator==(const Found&) const = default;
    };
    mutable Found m_foundFor;
    mutable std::optional<Row> m_row;
    bool m_invalidinput = false;
    bool m_refusalExplained = false;
    bool m_shown = false; ///< `display()` has run

    QString m_shownDescription;
    QToolButton* m_dataButton = nullptr;
    QToolButton* m_eidButton = nullptr;
};

} // namespace quendral
