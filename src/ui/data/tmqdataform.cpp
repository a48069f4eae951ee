// The data form: opening, its action bar, browsing and closing.

#include "ui/data/tmqdataform.h"

#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "ui/controls/button.h"
#include "ui/controls/simple_controls.h"
#include "ui/data/record_editor.h"
#include "ui/data/search_by_form.h"
#include "ui/data/tmqnavbar.h"
#include "ui/form/form_registry.h"

namespace quendral {
namespace {

/// The positions of the opening arguments that the data form reads itself.
enum Argument { DocumentNumber = 1, Modal = 2, Edit = 5 };

constexpr int statusWidth = 11;
constexpr auto importExportForm = "tmqImportExport";

// Takes the lookup that belongs to the index's table and replaces only its main index, so search
// form, filter form and counter still default to those of the table.
Lookup lookupBy(KeyIndex mainindex)
{
    Lookup lookup = lookupFor(mainindex.table());
    lookup.mainindex = mainindex;
    return lookup;
}

/// A form's name as a stored property sets it.
Binding storedName(FormRef& form)
{
    // Both lambdas hold a reference to the option itself, so a stored property changes what the
    // form later opens. The binding must not outlive the form.
    return Binding([&form] { return Value(form.name()); },
                   [&form](const Value& name) { form = FormRef::fromData(name.text()); });
}

} // namespace

tmqdataform::tmqdataform(const QString& caption, const Lookup& lookup, DataFormOptions options)
    : tmqform(caption, {.windowing = std::move(options.windowing), .rights = options.rights}),
      searching(std::move(options.searching)),
      numbering(std::move(options.numbering)),
      actions(std::move(options.actions)),
      printing(std::move(options.printing)),
      direct_search(std::move(options.direct_search)),
      m_lookup(lookup),
      m_recordold(lookup.table())
{
    // The form starts in Browse, the status that moves, position() and most menu conditions test
    // for.
    changeStatus(FormStatus::Browse);
    // Only an empty option takes the lookup's value, so what the concrete form passed in wins.
    // With no bestandscode given, new keys come from the lookup's counter; with one given, the
    // lookup's is ignored.
    const auto orLookups = [](auto& option, const auto& lookups) {
        if (option.isEmpty())
            option = lookups;
    };
    orLookups(searching.opzform, lookup.opzform);
    orLookups(searching.filtform, lookup.filtform);
    orLookups(numbering.bestandscode, lookup.bestandscode);
    orLookups(direct_search.searchform, lookup.nulllead_searchform);
}

tmqdataform::tmqdataform(const QString& caption, KeyIndex mainindex, DataFormOptions options)
    : tmqdataform(caption, lookupBy(mainindex), std::move(options))
{
}

// Defined here because the header only forward-declares RecordEditor, and the unique_ptr needs the
// complete type to delete it.
tmqdataform::~tmqdataform() = default;

Row& tmqdataform::bindRow()
{
    // The row lives in m_row and the form keeps a reference to it. Call this once: a second
    // emplace() would destroy the row that is already bound.
    bind(m_row.emplace(table()));
    return *m_row;
}

Record& tmqdataform::record() const
{
    // The first bound record of a like table wins, so the order of binding matters when a form
    // binds two of them. Init() already calls this for the editor, so the record must be bound
    // before the form opens.
    for (Record* bound : records()) {
        if (bound->table().isLike(table()))
            return *bound;
    }
    throw std::logic_error("A data form must bind a record of its table");
}

QString tmqdataform::keyShown() const
{
    return m_lookup.mainindex.codeOf(record());
}

QString tmqdataform::groupShown() const
{
    return m_lookup.mainindex.groupOf(record());
}

bool tmqdataform::isFormField(const Control& control) const
{
    const Record* bound = control.source().record();
    // Compares addresses, not tables. The null test comes first because m_table2 is null without a
    // second table, and a control without a record would otherwise match it.
    return bound && (bound == &record() || bound == m_table2);
}

std::vector<StoredProperty> tmqdataform::properties()
{
    auto all = tmqform::properties();
    // Form options go through storedName() because a property holds text, which has to be turned
    // into a FormRef; the others are bound as they are.
    all.insert(all.end(), {{"OPZFORM", storedName(searching.opzform)},
                           {"OPZFILT", storedName(searching.opzfilt)},
                           {"FILTFORM", storedName(searching.filtform)},
                           {"FILTER", searching.Filter},
                           {"AFDFORM", storedName(printing.afdform)},
                           {"WORDAUTOFORM", storedName(printing.wordautoform)},
                           {"AUTOSEARCH", searching.autosearch},
                           {"AUTOPRINT", printing.autoprint},
                           {"AFDCREA", printing.afdcrea},
                           {"ALWAYS_ASK_FOR_PRINT", printing.always_ask_for_print},
                           {"EERSTEKNOP", printing.eersteknop},
                           {"SHOWPRINTFORMAUTOPRINT", printing.showprintformautoprint},
                           {"ALLOWCOPY", actions.allowcopy},
                           {"ALLOWIMPORTEXPORT", actions.allowimportexport},
                           {"ALLOWKEYINPUT", numbering.allowkeyinput},
                           {"ALLOWNAVIGATE", actions.allownavigate},
                           {"COPYTEMPLATE", numbering.copytemplate},
                           {"DIRECT_SEARCH_ENABLE", direct_search.enable},
                           {"FIRSTFIELDFOCUS", actions.firstfieldfocus},
                           {"PERMISEDIT", actions.permisedit}});
    return all;
}

// Opening and closing

bool tmqdataform::Init()
{
    m_retkey = !parameter(Modal).isEmpty();
    // Only ever switched on here: a form that is modal by its own options stays so without the
    // parameter, but then m_retkey is false and it does not act as a chooser that returns a key.
    // Set before the base Init(), which thus finds the final value.
    windowing.modal |= m_retkey;
    // The editor keeps references to the record and the second table, so both must be bound by
    // now, and it must exist before showOpeningRecord() uses it.
    m_editor = std::make_unique<RecordEditor>(record(), *m_lookup.mainindex, m_table2);
    return tmqform::Init() && showOpeningRecord();
}

// Returns whether the form may open, which Init() passes on. A real key goes to goTo(), "-1" to
// filter entry, and no key to a new record when modal, else to the last record, perhaps with a
// search.
bool tmqdataform::showOpeningRecord()
{
    // Must precede last(), which would otherwise find the last record of the main index: the last
    // by number, say, instead of the last by name.
    if (searching.navindex)
        m_editor->setOrder(*searching.navindex);
    const QString code = parameter(DocumentNumber).isEmpty() ? QString() : parameter(DocumentNumber).toString();
    if (!code.isEmpty() && code != searchByForm) {
        goTo(code, !parameter(Edit).isEmpty());
        return true;
    }

    m_editor->last();
    showRecord();
    if (code == searchByForm) {
        nvsearch();
        setTitle(oldcaption() + " (" + translated("Geef de zoekvoorwaarden in") + ')');
        // Without form fields there is no filter entry, so the form does not open for it.
        return numbering.formfield;
    }
    if (m_retkey) {
        // Set before nvnew(), so that the flag already holds for whatever ends this new record, an
        // undo included.
        m_creatierecord = true;
        nvnew();
        return true;
    }
    // Reads from left to right: without autosearch, or with an empty table, the form simply opens;
    // otherwise it opens only when the search chose a record.
    return !(searching.autosearch || sysvar.dataform_autosearch) || nvtableempty() || nvlocate();
}

void tmqdataform::closeRequested()
{
    // In the middle of an edit, the close box asks what Esc asks.
    nvundo();
}

void tmqdataform::unload()
{
    cancelkey();
    m_editor->release();
    // A new record that was not saved has a key that may belong to no row, so the caller gets an
    // empty text, as after a cancel.
    setResult(m_canceled || record().isNew() ? QString() : keyShown());
}

// The action bar

Layout tmqdataform::frame(Layout content)
{
    return Column{actionBar(), std::move(content)};
}

Layout tmqdataform::actionBar()
{
    Across bar;
    // A modal form gets its own toolbar even when the main window has one.
    if (windowing.modal || !tmqnavbar::isInMainWindow()) {
        auto* toolbar = new tmqnavbar(*this);
        bar.add(custom(toolbar).named("Toolbar").unindented().onRefresh([toolbar] { toolbar->Refresh(); }));
    } else {
        // All else is hidden then.
        const auto hint = [this] {
            return status() == FormStatus::KeyEntry ? translated("Bevestig de code met Enter") : QString();
        };
        bar.add(label(hint).named("lblKeyHint").always().tone(Tone::Muted));
    }
    bar.add(label([this] { return statusText(); })
                .named("lblFormStatus")
                .always()
                .width(statusWidth)
                .bold()
                .tone(Tone::Accent)
                .align(Qt::AlignRight | Qt::AlignVCenter));
    return bar.add(actionsMenu()).keptInSight();
}

QString tmqdataform::statusText() const
{
    // Filter entry is tested first because it can coincide with the Edit status, as the condition
    // of the save item below shows; it would otherwise read as a change.
    if (setfilter())
        return translated("Filter") + compareSign();
    if (creatie() || status() == FormStatus::KeyEntry)
        return translated("Nieuw");
    return status() == FormStatus::Edit ? translated("Wijzigen") : QString();
}

tmqbuttonmenu& tmqdataform::actionsMenu()
{
    const auto browsing = [this](Predicate also = {}) -> Predicate {
        return [this, also] { return status() == FormStatus::Browse && (!also || also()); };
    };
    // The outer lambda captures by reference and is used only while the list is built. The
    // predicates it returns copy `also`, since the menu calls them long after this method has
    // ended. `also` is not asked when the table is empty.
    const auto onRecord = [&](Predicate also) { return browsing([this, also] { return !nvtableempty() && also(); }); };
    const auto useFilter = [this](FilterUse use) -> Action { return [this, use] { nvsavefilter(use); }; };

    // The captions for searching and printing occur twice: one entry uses the filter being
    // entered, the other works while browsing, and the conditions decide which is offered. An item
    // without a caption becomes a separator.
    std::vector<MenuItem> items{
        {"$ACTIES.EDITEREN", [this] { nvedit(); }, onRecord([this] { return rights.allowedit; })},
        {"$ACTIES.BEWAREN", [this] { nvsave(); }, [this] { return status() == FormStatus::Edit && !setfilter(); }},
        {"$ACTIES.OPZOEKEN", useFilter(FilterUse::Search), [this] { return setfilter(); }},
        {"$ACTIES.AFDRUKKEN", useFilter(FilterUse::Print), [this] { return setfilter() && actions.allowprintfilter; }},
        {"$ACTIES.Export", useFilter(FilterUse::Export), [this] { return setfilter() && actions.allowexportfilter; }},
        {},
        {"$ACTIES.TOEVOEGEN", [this] { nvnew(); }, browsing([this] { return rights.allowadd; })},
        {"$ACTIES.COPIEREN", [this] { nvcopy(); }, onRecord([this] { return actions.allowcopy; })},
        {"$ACTIES.SCHRAPPEN", [this] { nvdelete(); }, onRecord([this] { return rights.allowdelete; })},
        {"$ACTIES.OPZOEKEN", [this] { nvlocate(); }, browsing()},
        {"$ACTIES.AFDRUKKEN", [this] { nvprint(); }, onRecord([this] { return isFormRegistered(printing.afdform); })},
        {"$ACTIES.WORDAUTO", [this] { nvwordauto(); },
         onRecord([this] { return isFormRegistered(printing.wordautoform); })},
        {},
        {"$ACTIES.IMPORT/EXPORT", [this] { nvimportexport(); }, browsing([this] {
             return actions.allowimportexport && appl.allowimportexport &&
                    isFormRegistered(FormRef::fromData(importExportForm));
         })},
        {"$ACTIES.AFSLUITEN", [this] { nvexit(); }, browsing()},
        {}};
    // Copied when the menu is built, so addAction() must be called before that to have effect.
    items.insert(items.end(), m_ownActions.begin(), m_ownActions.end());

    tmqbuttonmenu& menu = menuButton("$ACTIES.ACTIES").named("Tmqbuttonmenu1").always().tabStop(false);
    menu.enabledWhen([this] { return status() != FormStatus::KeyEntry; }).shortcut(Qt::Key_F7);
    for (const MenuItem& item : items)
        item.caption.isEmpty() ? menu.separator() : menu.item(item.caption, item.action, item.offeredWhen);
    return menu;
}

void tmqdataform::addAction(const QString& caption, Action action, Predicate offeredWhen)
{
    if (!offeredWhen)
        offeredWhen = [this] { return status() == FormStatus::Browse; };
    m_ownActions.push_back({caption, std::move(action), std::move(offeredWhen)});
}

void tmqdataform::nvwordauto()
{
    // The key is passed on only after position() has found the row still there.
    if (position())
        openForm(printing.wordautoform, {keyShown()});
}

void tmqdataform::nvimportexport(const QString& definition)
{
    const KeyIndex& index = m_lookup.mainindex;
    runForm(FormRef::fromData(importExportForm),
            {table().name(), index.codeField().name, index->name(), numbering.bestandscode, definition});
    // An import may have changed or removed the record shown, so it is read again with its lines.
    nvreread();
}

// Browsing

void tmqdataform::nvgofirst()
{
    navigate(&RecordEditor::first);
}

void tmqdataform::nvgoprev()
{
    navigate(&RecordEditor::previous);
}

void tmqdataform::nvgonext()
{
    navigate(&RecordEditor::next);
}

void tmqdataform::nvgolast()
{
    navigate(&RecordEditor::last);
}

void tmqdataform::navigate(void (RecordEditor::*move)())
{
    // Each move fills the buffer, so a move during an edit or key entry would overwrite what was
    // typed; it is ignored without a message.
    if (!actions.allownavigate || status() != FormStatus::Browse)
        return;
    // Set again before each move, because a search may have chosen another navindex since the last
    // one.
    m_editor->setOrder(searching.navindex ? *searching.navindex : *m_lookup.mainindex);
    std::invoke(move, *m_editor);
    showRecord();
}

void tmqdataform::goTo(const QString& code, bool edit)
{
    // Ends the filter entry before the Edit test, so that search conditions are not saved as if
    // they were a record.
    if (setfilter())
        endFilterEntry();
    if (status() == FormStatus::Edit)
        nvsave();
    // A save that was refused leaves the form in edit; the move is then given up and the input
    // stays.
    if (status() != FormStatus::Browse)
        return;
    // With keys 100 and 200, goTo("150", true) shows 200 but does not edit it, because the exact
    // seek() below fails. A code of 250 also shows 200, as the last record.
    m_editor->seekNear(code);
    showRecord();
    // The record that stands in for a key that does not exist is not the one that was to be edited.
    if (edit && m_editor->seek(*m_lookup.mainindex, code))
        nvedit();
}

void tmqdataform::nvreread()
{
    // The result is not needed: when the row has gone, the editor already stands on the following
    // one, and showRecord() shows that.
    m_editor->reread();
    showRecord();
}

void tmqdataform::followChanges()
{
    // The status comes first because a reread would overwrite an edit in progress. A form without
    // lines is only refreshed.
    if (status() == FormStatus::Browse &&
        std::ranges::any_of(m_details, [](const tmqpagecontrol* lines) { return lines->mayBeOutdated(); }))
        nvreread();
    else
        refreshform();
}

/// Follows the editor, which has filled the record.
void tmqdataform::showRecord()
{
    m_canceled = false;
    // Pending input belongs to the previous record and must go before anything is drawn from the
    // new one.
    discardInput();
    // The order counts: position flags and lines are up to date when the record_selected() hook
    // runs, and the final refresh shows what the hook changed.
    notePosition();
    requerydetail(true);
    record_selected();
    setTypedKey({});
    refreshform();
}

void tmqdataform::notePosition()
{
    m_positionNotedAt = record().table().changeCount();
    // On an empty table all three flags become true, as isFirst() and isLast() hold there too.
    m_nvtableempty = m_editor->isEmpty();
    m_nvbof = m_editor->isFirst();
    m_nveof = m_editor->isLast();
}

/// Makes sure that the record shown is still there, before an action on it.
bool tmqdataform::position()
{
    // Outside Browse it passes without reading, which would overwrite the buffer.
    if (status() != FormStatus::Browse || m_editor->reread())
        return true;
    // The editor has already moved to the following row. It is shown before the message, and false
    // keeps the caller from acting on a record the user did not choose.
    showRecord();
    Dsp_Message(translated("Record werd niet gevonden"));
    return false;
}

// What depends on the record

void tmqdataform::attach(tmqpagecontrol& lines)
{
    // Keeps a plain pointer and does not own the lines. The order of attaching is the order in
    // which they are loaded, stored and deleted.
    m_details.push_back(&lines);
}

void tmqdataform::requerydetail(bool force)
{
    for (tmqpagecontrol* lines : m_details) {
        // Handed over at every requery, so a later change of the option reaches the lines with the
        // next record shown.
        lines->voorraaddelupd = actions.voorraaddelupd;
        lines->requery(force);
    }
}

void tmqdataform::storeviews()
{
    // Runs inside the save's transaction. An override that leaves out this base method also leaves
    // the attached lines unstored.
    for (tmqpagecontrol* lines : m_details)
        lines->storeview();
}

void tmqdataform::nvupddel(Stock stock)
{
    // Runs before the record itself is deleted, with the same stock choice for each block of
    // lines.
    for (tmqpagecontrol* lines : m_details)
        lines->deleteall(stock);
}

std::vector<Record*> tmqdataform::editedRecords() const
{
    // The form's own record comes first, then the second table's, then those of the lines. These
    // are pointers to the live buffers, not copies.
    std::vector<Record*> edited{&record()};
    if (m_table2)
        edited.push_back(m_table2);
    for (tmqpagecontrol* lines : m_details)
        std::ranges::copy(lines->records(), std::back_inserter(edited));
    return edited;
}

} // namespace quendral
