/*
 * Opens a search form modally and turns its outcome into a code with its row, or nothing. A form
 * name that is not registered gets a generic dialog made from the lookup. SearchForm is the shared
 * base: Init() fills the request from form arguments, applyRequest() narrows a derived dialog's
 * cursor by it, and choose() records the row and closes.
 */
#include "ui/search/search.h"

#include "lib/interaction/forms.h"
#include "lib/text/text.h"
#include "platform/base/text.h"
#include "platform/db/cursor.h"
#include "platform/expr/filter.h"
#include "ui/form/form_registry.h"
#include "ui/search/column_search.h"

namespace quendral {

namespace {

/// A filter as callers write it, where ".T." stands for none.
QString plainFilter(const QString& filter)
{
    const QString text = Strip_IsGelijkAan(filter);
    // Makes ".T." an empty text, so that the callers need only one test for no filter.
    return sameName(text, ".T.") ? QString() : text;
}

std::unique_ptr<tmqform> createSearch(const FormRef& formName, const Lookup& lookup)
{
    if (isFormRegistered(formName))
        return createForm(formName);
    auto generic = std::make_unique<tmqbrowsesearch>(genericSearch(lookup));
    nameForm(*generic, formName.isEmpty() ? lookup.table().name() + "_search" : formName.name());
    return generic;
}

} // namespace

std::optional<SearchResult> search(const FormRef& formName, const Lookup& lookup, const SearchRequest& request)
{
    const std::unique_ptr<tmqform> form = createSearch(formName, lookup);
    if (auto* dialog = dynamic_cast<SearchForm*>(form.get())) {
        // Set before the dialog runs. It gets no arguments, and Init() replaces only what arrives
        // as text, so the request stays as given.
        dialog->request = request;
        runModal(*dialog);
        return dialog->chosen;
    }
    // Any other form may serve too, if it takes the same arguments and returns a code.
    runModal(*form, {request.text, request.group, Value(), Value(), request.filter, request.userFilter});
    if (form->result().isEmpty())
        return std::nullopt;
    const QString code = form->result().toString().trimmed();
    // A code that is not found still counts as a result, with an empty row of the table.
    return SearchResult{code, request.group, lookup.mainindex.find(code, request.group).value_or(Row(lookup.table()))};
}

std::optional<SearchResult> search(const Lookup& lookup, const SearchRequest& request)
{
    return search(lookup.opzform, lookup, request);
}

std::optional<QString> askFilter(const FormRef& filtform)
{
    const Value answer = runForm(filtform);
    return answer.isNull() || answer == Value("EXIT") ? std::nullopt : std::optional(answer.toString());
}

SearchForm::SearchForm(const QString& caption, KeyIndex index)
    : tmqform(caption, {.windowing = {.modal = true, .borderstyle_sizeable = true}}), m_index(index)
{
    // A dialog closed without a choice thus returns an empty text.
    setResult(QString());
}

bool SearchForm::Init()
{
    const auto takeArgument = [this](int number, QString& target) {
        if (parameter(number).type() == ValueType::Text)
            target = parameter(number).text();
    };
    // The numbers follow the argument list that search() passes to other forms; the third and
    // fourth are left empty there and skipped here.
    takeArgument(1, request.text);
    takeArgument(2, request.group);
    takeArgument(5, request.filter);
    takeArgument(6, request.userFilter);
    return tmqform::Init();
}

void SearchForm::applyRequest(Cursor<Row>& rows) const
{
    const QString userFilter = plainFilter(request.userFilter);
    const QString filter = plainFilter(request.filter);
    // The group limits the rows only when the caller gives neither a filter nor a condition; a
    // user filter does not lift it.
    if (filter.isEmpty() && request.where.isAlways())
        rows.addCondition(m_index.inGroup(request.group));
    // A user filter replaces the caller's condition and filter, not adds to them: with filter A
    // and user filter B, only B is compiled, and no group applies either.
    if (userFilter.isEmpty())
        rows.addCondition(request.where);
    const Filter compiled = compileFilter(rows.table(), userFilter.isEmpty() ? filter : userFilter);
    rows.addCondition(compiled.condition);
    // What the compiled condition does not cover comes back as rest and has to be added too, or
    // rows that fail it would be listed.
    if (compiled.rest)
        rows.addFilter(compiled.rest);
}

void SearchForm::choose(const std::optional<Row>& row, const Field& returned, const Index* order)
{
    // Without a current row, chosen stays as it was, normally empty, and the dialog closes with an
    // empty text.
    if (row)
        chosen = {row->get(returned.name).toString(), m_index.groupOf(*row), *row, order};
    accept(chosen ? chosen->key : QString());
}

} // namespace quendral
