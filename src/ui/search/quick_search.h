#pragma once

#include "ui/grid/grid.h"
#include "ui/search/search.h"

namespace quendral {

/// A quick search, declared.
struct QuickSearch {
    /// The table, and the code that is returned.
    KeyIndex index;
    /// The fields in any of which the text may occur. Without any, the dialog only lists.
    std::vector<Operand> search_searchfields;
    Ordering search_sqlorderby = {};
    /// The rows that it can list.
    Condition where = {};
    GridColumns columns;
};

/// The search that lists the rows in which a text occurs anywhere. Enter searches for a new text, and otherwise takes
/// the current row.
class tmqbrowsesearch2 : public SearchForm {
public:
    explicit tmqbrowsesearch2(QuickSearch declaration);

protected:
    Layout layout() override;
    bool initvar() override;
    bool keyPressed(const QKeyEvent& key) override;

private:
    bool allowsSearch() const { return !m_declared.search_searchfields.empty(); }
    QString soughtText() const;
    void make_query();
    void confirm();

    QuickSearch m_declared;
    tmqbrowse* m_grid = nullptr;
    QString m_text;
    QString m_lastsearch;
};

void registerQuickSearch(const FormRef& name, QuickSearch declaration);
/// The same, declared when the search is first opened, as its columns read the declaration of their table.
void registerQuickSearch(const FormRef& name, std::function<QuickSearch()> declaration);

} // namespace quendral
