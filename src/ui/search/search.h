#pragma once

#include "platform/db/lookup.h"
#include "ui/form/tmqform.h"

namespace quendral {

template <class T>
class Cursor;

/// What a search starts with.
struct SearchRequest {
    /// What was typed already.
    QString text = {};
    /// The group, for a table whose codes have one. A condition or filter replaces it.
    QString group = {};
    /// The caller's own limits: a condition, and a filter in the expression language.
    Condition where = {};
    QString filter = {};
    /// The filter that the user entered in a filter form. It replaces the caller's limits.
    QString userFilter = {};
};

/// What the user chose.
struct SearchResult {
    QString key;
    QString group;
    Row record;
    /// The index of the column in which it was chosen, for a data form to walk in; null for none.
    const Index* order = nullptr;
};

/// Runs the search or quick search of that name; nothing when the user cancels. For a name that is not registered,
/// the generic search of the lookup's table runs.
std::optional<SearchResult> search(const FormRef& formName, const Lookup& lookup, const SearchRequest& request = {});

/// Runs the lookup's own search.
std::optional<SearchResult> search(const Lookup& lookup, const SearchRequest& request = {});

/// Asks for a filter in a filter form; nothing when the user cancels.
std::optional<QString> askFilter(const FormRef& filtform);

/// What the two kinds of search dialog share. Opened by name, they take the typed text, the group and, as arguments
/// 5 and 6, the caller's and the user's filter; their result is the chosen code, or an empty text.
class SearchForm : public tmqform {
public:
    SearchRequest request;
    std::optional<SearchResult> chosen;

protected:
    static constexpr int listedLines = 16;

    SearchForm(const QString& caption, KeyIndex index);

    bool Init() override;
    /// Limits rows to the group and the filters of the request.
    void applyRequest(Cursor<Row>& rows) const;
    /// Closes the dialog with a row, or without one when there is none to choose.
    void choose(const std::optional<Row>& row, const Field& returned, const Index* order = nullptr);

    KeyIndex m_index;
};

} // namespace quendral
