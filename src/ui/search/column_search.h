#pragma once

#include "ui/grid/grid.h"
#include "ui/search/search.h"

namespace quendral {

/// A search dialog, declared:
///
///     registerSearch(forms::sertar, {.caption = "Opzoeken tarra",
///                               .index = Tarra::code,
///                               .columns = {column("Nummerplaat", &Tarra::tar_nrplaat).order(Tarra::code),
///                                           column("Tarra", &Tarra::tar_gewicht)}});
struct ColumnSearch {
    QString caption = "Opzoeken";
    /// The table, and the code that is returned.
    KeyIndex index;
    /// Another field to return.
    OptionalField returnkey = {};
    /// The key under which the active column is remembered per user; empty for none.
    QString regfrm = {};
    /// The rows that it lists.
    Condition where = {};
    /// The filter form of Ctrl+F2.
    FormRef filterForm = {};
    /// It starts on the last row.
    bool bottom = false;
    /// The chosen column's order is not handed to the data form.
    bool noreturnorder = false;
    /// The column that is active when none is remembered, from 0; by default the first that can be searched.
    std::optional<int> firstColumn = {};
    /// The width that it opens with, for more columns than the usual width has room for.
    int width = 0;
    GridColumns columns;
};

/// The search in which typing finds a row in the order of the active column. Derive from it for a search with
/// controls of its own.
class tmqbrowsesearch : public SearchForm {
public:
    explicit tmqbrowsesearch(ColumnSearch declaration);

protected:
    /// Controls above the grid, and under it.
    virtual Layout aboveGrid() { return {}; }
    virtual Layout extras() { return {}; }
    /// Narrows the rows further, by what those controls say.
    virtual void restrict(Cursor<Row>&) {}
    /// Lists the rows anew, after such a control has changed.
    void requery();
    /// The same, and searches the first column for the text typed so far.
    void restartSearch();
    tmqbrowse& browse() const { return *m_grid; }
    /// What Enter and OK do with the current row: by default the dialog closes with it.
    virtual void confirm();

    Layout layout() override;
    bool initvar() override;
    void refreshed() override;

private:
    void list(const QString& text);
    int startingColumn() const;
    void changeFilter();

    ColumnSearch m_declared;
    tmqbrowse* m_grid = nullptr;
};

void registerSearch(const FormRef& name, ColumnSearch declaration);
/// The same, declared when the search is first opened: its columns read the declaration of their table, and the
/// program should not read a hundred of those before it can start.
void registerSearch(const FormRef& name, std::function<ColumnSearch()> declaration);

/// A search by code, and by the description that the index is on.
ColumnSearch codeFirstSearch(const QString& caption, const QString& regfrm, const Index& byDescription);

/// A search for any table: its code and description, and the next few fields under their declared captions.
ColumnSearch genericSearch(const Lookup& lookup);

} // namespace quendral
