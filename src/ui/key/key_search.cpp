// The forms that a key input opens: its searches, its filter form and its table's data form.

#include "lib/interaction/messages.h"
#include "lib/parties/identity_card.h"
#include "lib/translation/translation.h"
#include "platform/expr/expression.h"
#include "ui/data/search_by_form.h"
#include "ui/form/form_registry.h"
#include "ui/key/key_input.h"
#include "ui/search/search.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace quendral {

namespace {

/// Replaces each expression between braces by its value, as a literal.
QString makefilter(const QString& filter, const tmqform& form)
{
    static const QRegularExpression placeholder(R"(\{([^{}]*)\})");
    Scope scope;
    for (const Record* record : form.records())
        scope.addRecord(record->table().name(), *record);
    if (!form.records().empty())
        scope.addRecord("record", *form.records().front());
    QString filled;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(filter)) {
        const Value value = Expression::parse(match.captured(1)).evaluate(scope);
        filled += filter.mid(done, match.capturedStart() - done);
        filled += literal(value.type() == ValueType::Number ? Value(value.number().rounded()) : value);
        done = match.capturedEnd();
    }
    return filled + filter.mid(done);
}

/// Closes the data form where it is open beside this one, saving its edit. False when it stays open.
bool closeOpenDataForm(const QString& name, const tmqform& caller)
{
    tmqform* open = findOpenForm(FormRef::fromData(name));
    if (!open || open == &caller || open->windowing.modal)
        return true;
    open->activate();
    return open->saveAndClose();
}

} // namespace

bool tmqkeyinput::keyPressed(const QKeyEvent& key)
{
    if (!isEditable() || key.key() != Qt::Key_F2)
        return FluentText::keyPressed(key);
    if (key.modifiers() & Qt::ControlModifier)
        searchWithFilter();
    else
        search();
    return true;
}

bool tmqkeyinput::doubleClicked()
{
    const bool searches = isEditable() && !m_acceptMaster && lineEdit()->underMouse();
    if (searches)
        search();
    return searches;
}

SearchRequest tmqkeyinput::request(const QString& storedFilter) const
{
    return {.text = text().trimmed(),
            .group = group(),
            .where = m_where ? m_where() : Condition(),
            .filter = makefilter(storedFilter, form())};
}

const FormRef& tmqkeyinput::searchForm() const
{
    return m_opzfilt.isEmpty() || !group().trimmed().isEmpty() ? m_lookup.opzform : m_opzfilt;
}

std::optional<QString> tmqkeyinput::chooseInSearch(const FormRef& formName, const QString& userFilter)
{
    SearchRequest wanted = request(m_filter);
    wanted.userFilter = userFilter;
    const std::optional<SearchResult> chosen = quendral::search(formName, m_lookup, wanted);
    return chosen ? std::optional(take(*chosen)) : std::nullopt;
}

/// The code of what was chosen, whose group is passed on.
QString tmqkeyinput::take(const SearchResult& chosen)
{
    Row chosenRow = chosen.record;
    if (m_selectedrecord)
        m_selectedrecord(GridRow(chosenRow, -1));
    if (m_retgroep && m_group)
        m_group.set(chosen.group);
    return m_opzreturn ? chosenRow.get(m_opzreturn->name).toString() : chosen.key;
}

/// Enters a code that was chosen in a form, unless it is the one that is stored already.
void tmqkeyinput::enterChoice(const std::optional<QString>& chosen)
{
    if (chosen && !chosen->isEmpty() && (hasInput() || *chosen != code() || m_acceptMaster))
        enter(*chosen);
}

void tmqkeyinput::search()
{
    enterChoice(chooseInSearch(searchForm()));
}

void tmqkeyinput::searchWithFilter()
{
    if (isFormRegistered(m_lookup.filtform)) {
        if (const std::optional<QString> filter = askFilter(m_lookup.filtform))
            enterChoice(chooseInSearch(m_opzfilt.isEmpty() ? m_lookup.opzform : m_opzfilt, *filter));
    } else if (hasDataForm()) {
        enterChoice(runDataForm({searchByForm, true}));
    } else {
        enterChoice(chooseInSearch(m_lookup.opzform));
    }
}

bool tmqkeyinput::hasDataForm() const
{
    return isFormRegistered(m_lookup.dataform);
}

/// The code of the record that the data form showed last.
QString tmqkeyinput::runDataForm(const FormArguments& arguments)
{
    const std::unique_ptr<tmqform> data = createForm(m_lookup.dataform);
    runModal(*data, arguments);
    const QString chosen = data->result().isEmpty() ? QString() : data->result().toString().trimmed();
    if (m_retgroep && m_group && isEditable() && !chosen.isEmpty() && !data->records().empty())
        m_group.set(m_lookup.mainindex.groupOf(*data->records().front()));
    return chosen;
}

void tmqkeyinput::openDataForm()
{
    const QString typed = text().trimmed();
    const QString shown = isPadded(typed) ? padded(typed) : typed;
    if ((shown.isEmpty() && !isEditable()) || !closeOpenDataForm(m_lookup.dataform.name(), form()))
        return;
    if (shown.isEmpty()) {
        const QString chosen = runDataForm({group(), true});
        return enterChoice(isEditable() ? chosen : QString());
    }
    if (!m_lookup.mainindex.find(shown, group())) {
        Dsp_Message(translated("Niet gevonden"));
        return;
    }
    const int groupWidth = m_group ? m_lookup.mainindex->segments.front().field->width : 0;
    const std::unique_ptr<tmqform> data = createForm(m_lookup.dataform);
    runModal(*data, {group().leftJustified(groupWidth) + shown, true});
    if (isEditable())
        enter(shown);
}

void tmqkeyinput::readIdentityCard()
{
    const std::optional<CardHolder> holder = readCardHolder();
    if (!holder)
        return;
    showStatus(translated("Bezig met inlezen id ..."));
    QString customer = customerOf(*holder);
    if (customer.isEmpty()) {
        customer = createCustomer(*holder, m_lookup.bestandscode);
        constexpr bool modal = true, print = false, close = false, edit = true;
        if (hasDataForm())
            customer = runDataForm({customer, modal, print, close, edit});
    }
    enterChoice(customer);
    showStatus(translated("Id ingelezen ..."));
}

} // namespace quendral
