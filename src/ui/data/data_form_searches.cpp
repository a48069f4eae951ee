// The data form: searches, filter entry, the typed key, and the keyboard.

#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "platform/expr/expression.h"
#include "ui/controls/text_box.h"
#include "ui/data/record_editor.h"
#include "ui/data/tmqdataform.h"
#include "ui/form/form_registry.h"
#include "ui/form/keys.h"
#include "ui/search/search.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace quendral {
namespace {

/// In a box of one line, End would not move the cursor.
bool cursorIsAtEnd(const Control* active)
{
    const auto* text = dynamic_cast<const TextInput*>(active);
    // Any other widget, such as one for several lines, leaves box null and so gives false, which
    // leaves End to the control.
    const auto* box = text ? qobject_cast<const QLineEdit*>(text->focusWidget()) : nullptr;
    // An empty box counts as at its end, since 0 == 0. With a selection End still has something to
    // do, so that gives false.
    return box && !box->hasSelectedText() && box->cursorPosition() == box->text().size();
}

/// The keys that choose a comparison while a filter is entered, and the colour and sign that show it.
struct CompareMark {
    Qt::Key key;
    Match match;
    QColor colour;
    const char* sign;
};

// compareSign looks a stored match up here and uses the row without testing for the end, so each
// match put in m_comparerec must have a row. Ctrl+G takes a mark back: Plain, with no colour and
// no sign.
const CompareMark compareMarks[] = {{Qt::Key_P, Match::From, {0, 128, 0}, " ≥"},
                                    {Qt::Key_M, Match::Below, {128, 0, 0}, " <"},
                                    {Qt::Key_L, Match::Empty, {0, 0, 128}, " ∅"},
                                    {Qt::Key_G, Match::Plain, {}, ""}};

/// An expression over the master's row that reads a field of the second table.
QString fieldOfSecondTable(const Table& second, const Field& field, const Index& mainindex)
{
    // The field names stay unquoted, so they are evaluated on the master's row: an index over A
    // and B gives the key A + B. The names of the table, the index and the field to read go in as
    // literals.
    QStringList key;
    for (const Segment& segment : mainindex.segments)
        key << segment.field->name;
    return QString("GetDataField(%1, %2, %3, %4)")
        .arg(literal(second.name()), literal(mainindex.name()), key.join(" + "), literal(field.name));
}

bool isKeyCharacter(const QString& text)
{
    // Exactly one character is required, so keys that give no text, such as the arrows, fail here.
    static const QRegularExpression allowed(R"(^[0-9A-Za-z+/\\%-]$)");
    return allowed.match(text).hasMatch();
}

} // namespace

// Search dialogs

bool tmqdataform::nvlocate()
{
    // The last argument lets an order picked in this search become the browsing order; the other
    // searches leave that order alone.
    return locate(searching.opzform, {}, true);
}

bool tmqdataform::nvlocatealt()
{
    return locate(searching.opzformalt, {}, false);
}

void tmqdataform::nvfiltloc(const QString& filter)
{
    // Without a filter the user is asked for one if a filter form is registered; otherwise
    // nvsearch turns the form itself into the entry screen or, without numbering.formfield, the
    // plain search opens. nvsavefilter comes back here with a filter that is never empty, as
    // makefilter gives ".T." when nothing was entered, so it cannot lead to nvsearch again.
    const bool hasFilterForm = isFormRegistered(searching.filtform);
    if (filter.isEmpty() && !hasFilterForm)
        return numbering.formfield ? nvsearch() : void(locate(searching.opzform, {}, false));
    // An empty optional from askFilter ends this without a search.
    if (const auto userFilter = filter.isEmpty() ? askFilter(searching.filtform) : filter)
        locate(searching.opzfilt.isEmpty() ? searching.opzform : searching.opzfilt, *userFilter, false);
}

bool tmqdataform::locate(const FormRef& searchForm, const QString& userFilter, bool takesOrder)
{
    // Moving to another record reloads the buffers, which would overwrite what is being edited.
    if (status() != FormStatus::Browse)
        return false;
    // The search is held to the group shown only when the user gave no filter.
    const QString group = userFilter.isEmpty() ? groupShown() : QString();
    const auto chosen =
        search(searchForm, m_lookup, {.group = group, .filter = searching.Filter, .userFilter = userFilter});
    // An order on another table is ignored, because the editor's cursor walks this form's table.
    if (chosen && takesOrder && chosen->order && chosen->order->table == &table()) {
        searching.navindex = chosen->order;
        m_editor->setOrder(*searching.navindex);
    }
    if (chosen)
        m_editor->seekNear(keyOf(*chosen));
    nvreread();
    m_canceled = !chosen;
    return chosen.has_value();
}

Key tmqdataform::keyOf(const SearchResult& chosen) const
{
    // Tables are compared by address. For a record of another table the main key can't be read
    // from its fields, so it is put together from the group and key that the search returned.
    return &chosen.record.table() == &table() ? m_lookup.mainindex->keyOf(chosen.record)
                                              : Key(chosen.group + chosen.key);
}

// Filter entry

void tmqdataform::nvsearch()
{
    if (status() != FormStatus::Browse)
        return;
    // The record buffers serve as the entry fields, so they are detached from their rows before
    // anything is typed into them.
    m_editor->startNew();
    // makefilter turns a filled field into a condition, so a value left behind here would narrow
    // the filter without the user having entered it.
    for (Record* buffer : {&record(), m_table2}) {
        for (const Field& field : buffer ? buffer->table().fields() : std::vector<Field>())
            buffer->set(field.name, field.blank());
    }
    setFilterEntry(true);
    changeStatus(FormStatus::Edit);
    requerydetail(true);
    focusFirst();
    showNotice(translated("Ctrl+P: vanaf, Ctrl+M: kleiner dan, Ctrl+L: leeg, Ctrl+G: gewoon vergelijken"));
}

bool tmqdataform::compareKeyPressed(const QKeyEvent& key)
{
    Control* active = activeControl();
    const auto mark = std::ranges::find(compareMarks, key.key(), &CompareMark::key);
    // Ctrl must be the only modifier: Ctrl+Shift+P is passed on.
    if (key.modifiers() != Qt::ControlModifier || mark == std::end(compareMarks) || !active || !isFormField(*active))
        return false;
    // The mark is set only if writebuffer() succeeds, but the key counts as handled either way.
    if (writebuffer()) {
        m_comparerec[active->source().field()] = mark->match;
        active->setTint(mark->colour);
    }
    return true;
}

QString tmqdataform::compareSign() const
{
    const auto chosen = m_comparerec.find(activeControl() ? activeControl()->source().field() : nullptr);
    return chosen == m_comparerec.end() ? ""
                                        : std::ranges::find(compareMarks, chosen->second, &CompareMark::match)->sign;
}

QString tmqdataform::makefilter()
{
    QStringList clauses;
    for (const Record* buffer : {m_table2, &record()}) {
        if (!buffer)
            continue;
        for (const Field& field : buffer->table().fields()) {
            // m_comparerec is keyed by the address of the field's declaration, so the loop must
            // take the fields by reference; a copy would not be found and its mark would be lost.
            const Match match = m_comparerec.contains(&field) ? m_comparerec[&field] : Match::Plain;
            const Value value = buffer->get(field);
            // A blank field sets no condition, even when marked with Ctrl+P or Ctrl+M; only Ctrl+L
            // makes one of it, EMPTY(name).
            if (value.isEmpty() && match != Match::Empty)
                continue;
            // A name that the master also has is read straight from the master's row, whichever
            // buffer the value came from.
            const QString operand = table().findField(field.name)
                                        ? field.name
                                        : fieldOfSecondTable(buffer->table(), field, *m_lookup.mainindex);
            clauses << filterClause(operand, match, value);
        }
    }
    return allOf(clauses);
}

void tmqdataform::endFilterEntry()
{
    setFilterEntry(false);
    changeStatus(FormStatus::Browse);
    m_comparerec.clear();
    for (Control* marked : controls())
        marked->setTint({});
    // Until this call the buffers still hold the entered filter values instead of a record.
    nvreread();
}

void tmqdataform::nvsavefilter(FilterUse use)
{
    if (!setfilter() || !writebuffer())
        return;
    // The filter must be made first, since endFilterEntry clears the marks and rereads the buffers
    // it is made from. That call also returns the form to Browse, without which locate would
    // refuse to search.
    const QString filter = makefilter();
    endFilterEntry();
    switch (use) {
    case FilterUse::Search: nvfiltloc(filter); break;
    case FilterUse::Print: nvprint(filter); break;
    case FilterUse::Export: nvexportfilter(filter); break;
    }
    if (m_retkey)
        nvexit();
}

// A key typed straight onto the form

void tmqdataform::setTypedKey(const QString& typed)
{
    // Without a key typed, the title stays as the form made it, which may say more than the caption.
    if (typed == m_typedKey)
        return;
    m_typedKey = typed;
    setTitle(typed.isEmpty() ? oldcaption() : oldcaption() + " (" + typed + ')');
}

bool tmqdataform::typeAheadKeyPressed(const QKeyEvent& key)
{
    const Control* active = activeControl();
    // An editable control on a writable source needs the characters itself.
    if (!direct_search.enable || (active && active->isEditable() && active->source().isWritable()))
        return false;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // Enter with nothing typed, or after a search that finds nothing, is passed on as not handled.
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        return !m_typedKey.isEmpty() && nv_direct_search();

    // With nothing typed, left(-1) returns the whole, empty string, so Backspace changes nothing
    // but still counts as handled.
    if (key.key() == Qt::Key_Backspace)
        setTypedKey(m_typedKey.left(m_typedKey.size() - 1));
    else if (key.key() == Qt::Key_Delete)
        setTypedKey({});
    else if (isKeyCharacter(key.text()))
        setTypedKey(m_typedKey + key.text());
    else
        return false;
    return true;
}

bool tmqdataform::nv_direct_search()
{
    const QString typed = m_typedKey;
    setTypedKey({});
    const Index& index = direct_search.index ? *direct_search.index : *m_lookup.mainindex;
    const Field& field = *index.segments.back().field;
    // nullleadpos goes before the field's width: at 6, "123" is sought as "000123". A width of 0
    // adds nothing, and a key longer than the width is not cut.
    const int width = direct_search.nullleadpos ? direct_search.nullleadpos : m_lookup.nulllead ? field.width : 0;
    if (m_editor->seek(index, (field.upper ? typed.toUpper() : typed).rightJustified(width, u'0'))) {
        showRecord();
        return true;
    }
    // This lookup gets the key as typed, without the capitals or zeros added above.
    if (nv_direct_search_user(typed))
        return true;
    if (direct_search.searchform.isEmpty()) {
        // The typed key is already cleared, so the next character makes setTypedKey replace this
        // message.
        setTitle(oldcaption() + " (" + translated("record niet gevonden") + ')');
        return false;
    }

    const QString text = nv_direct_search_value_modify(typed);
    const auto chosen = search(direct_search.searchform, m_lookup, {.text = text.isEmpty() ? typed : text});
    if (!chosen || !m_editor->seek(*m_lookup.mainindex, keyOf(*chosen)))
        return false;
    showRecord();
    return true;
}

// The keyboard

bool tmqdataform::keyPressed(const QKeyEvent& key)
{
    // Fixed keys go before typed characters while browsing, and the comparison keys before the
    // editing keys during filter entry. What neither takes goes to the base form.
    const bool handled = status() == FormStatus::Browse
                             ? browsingKeyPressed(key) || typeAheadKeyPressed(key)
                             : (setfilter() && compareKeyPressed(key)) || editingKeyPressed(key);
    return handled || tmqform::keyPressed(key);
}

bool tmqdataform::browsingKeyPressed(const QKeyEvent& key)
{
    // An action that is not allowed becomes an empty one instead of being left out, so its key
    // stays in the table and is not passed on to the typed key or the base form.
    const auto when = [](bool allowed, const Action& action) -> Action { return allowed ? action : [] {}; };
    const bool hasSeveral = !(nvbof() && nveof());
    // Printing needs a record, as the menu's item does; a record that is the only one is both first and last.
    const bool hasRecord = !nvtableempty();
    // PageDown and Escape save and undo while editing; here they are taken without effect, so one
    // press too many does nothing.
    return runKeyAction({{Qt::Key_End, [this] { nvexit(); }},
                         {Qt::Key_F2, [this] { nvlocate(); }},
                         {Qt::CTRL | Qt::Key_F2, when(hasSeveral, [this] { nvfiltloc(); })},
                         {Qt::Key_F3, when(hasRecord, [this] { nvprint(); })},
                         {Qt::Key_F5, when(rights.allowadd, [this] { nvnew(); })},
                         {Qt::Key_F6, when(rights.allowedit, [this] { nvedit(); })},
                         {Qt::Key_PageUp, when(rights.allowedit, [this] { nvedit(); })},
                         {Qt::CTRL | Qt::Key_Home, [this] { nvgofirst(); }},
                         {Qt::CTRL | Qt::Key_Left, [this] { nvgoprev(); }},
                         {Qt::CTRL | Qt::Key_Right, [this] { nvgonext(); }},
                         {Qt::CTRL | Qt::Key_End, [this] { nvgolast(); }},
                         {Qt::Key_PageDown, [] {}},
                         {Qt::Key_Escape, [] {}}},
                        key);
}

bool tmqdataform::editingKeyPressed(const QKeyEvent& key)
{
    // An open list or cell editor has its own use for these keys.
    if (const Control* active = activeControl(); active && active->claimsKey(key))
        return false;
    // End closes, as it does while browsing, unless it still moves the cursor to the end of a text.
    if (isKey(key, Qt::Key_End) && status() == FormStatus::Edit && cursorIsAtEnd(activeControl())) {
        // The form closes only if the undo really led back to Browse; otherwise it stays open,
        // with the key handled.
        nvundo();
        if (status() == FormStatus::Browse)
            nvexit();
        return true;
    }
    return runKeyAction({{Qt::Key_PageDown, [this] { nvsave(); }},
                         {Qt::Key_Escape, [this] { nvundo(); }},
                         {Qt::Key_F5, [] {}},
                         {Qt::Key_F6, [] {}}},
                        key);
}

} // namespace quendral
