/*
 * Builds search dialogs from declarations and runs them: a grid lists the rows, and typed text is
 * sought in the order of its active column. The registry holds a factory for each name, which
 * makes a new dialog at each call. layout() creates the grid that the other methods use, so it has
 * to run before them. list() composes the rows from the declaration, the caller's request and a
 * derived class's restriction; confirm() remembers the active column and passes the current row to
 * the base class.
 */
#include "ui/search/column_search.h"

#include "lib/access/register.h"
#include "lib/appl/appl.h"
#include "ui/controls/popup_menu.h"
#include "ui/form/form_registry.h"

#include <QCursor>

namespace quendral {

namespace {

// Counts the code and the description too, so a generic search has at most four further columns
// beside those two.
constexpr int genericColumnCount = 6;
/// The title bar shows what is typed, and needs room for that.
constexpr int leastWidth = 480;

/// Not a long text, a numbered extra such as a second name, or a note of who changed the row.
bool tellsRowsApart(const Field& field)
{
    // Refuses names that begin with one of the three words or end in a digit: "created_by" and
    // "name2" are out, "city" passes. The match is case-sensitive.
    static const QRegularExpression unwanted(R"(^(created|updated|deleted)|\d$)");
    return field.type != FieldType::Memo && field.type != FieldType::Blob && !field.name.contains(unwanted);
}

/// An index that holds all rows and begins with the field.
const Index* indexOn(const Table& table, const Field& field)
{
    // Only the first segment counts, and it must be this very Field object, as addresses are
    // compared. An index with a condition would leave rows out of the list. One that is not folded
    // serves only a field marked upper.
    const auto found = std::ranges::find_if(table.indexes(), [&](const Index& index) {
        const Segment& first = index.segments.front();
        return first.field == &field && index.condition.isAlways() && (first.folded || field.upper);
    });
    return found == table.indexes().end() ? nullptr : &*found;
}

GridColumn genericColumn(const Lookup& lookup, const Field& field)
{
    const QString caption = field.caption.isEmpty() ? field.name : field.caption;
    if (&field == &lookup.mainindex.codeField())
        return column(caption, lookup);
    GridColumn made = column(caption, field);
    // An existing index is preferred. Only the description asks for one to be made when there is
    // none; other columns without an index are shown without an order.
    if (const Index* index = indexOn(lookup.table(), field))
        made.order(*index);
    else if (&field == lookup.updatefield.field)
        made.createindex();
    return made;
}

} // namespace

ColumnSearch codeFirstSearch(const QString& caption, const QString& regfrm, const Index& byDescription)
{
    // The table must have a primary index and byDescription at least one segment, as both are used
    // without a check.
    const KeyIndex byCode = *byDescription.table->primaryIndex();
    return {.caption = caption,
            .index = byCode,
            .regfrm = regfrm,
            .columns = {column("Code", byCode.codeField()).order(*byCode),
                        column("Omschrijving", *byDescription.segments.front().field).order(byDescription)}};
}

ColumnSearch genericSearch(const Lookup& lookup)
{
    std::vector<const Field*> shown{&lookup.mainindex.codeField()};
    if (lookup.updatefield.field)
        shown.push_back(lookup.updatefield.field);
    // Takes fields in the order of the table until six are shown. The address comparison keeps the
    // code and the description from appearing twice.
    for (const Field& field : lookup.table().fields()) {
        const bool isNew = std::ranges::find(shown, &field) == shown.end();
        if (std::ssize(shown) < genericColumnCount && isNew && tellsRowsApart(field))
            shown.push_back(&field);
    }
    // No regfrm is set, so a generic search neither remembers its active column nor hands an order
    // to the caller.
    ColumnSearch generic{.index = lookup.mainindex, .filterForm = lookup.filtform, .columns = {}};
    for (const Field* field : shown)
        generic.columns.push_back(genericColumn(lookup, *field));
    return generic;
}

void registerSearch(const FormRef& name, ColumnSearch declaration)
{
    // The dialog gets a copy of the captured declaration, so the factory can be called again for
    // the next opening.
    registerForm(name,
                 [declaration = std::move(declaration)] { return std::make_unique<tmqbrowsesearch>(declaration); });
}

void registerSearch(const FormRef& name, std::function<ColumnSearch()> declaration)
{
    // The declaration is built anew at each call of the factory, not kept from the first.
    registerForm(name,
                 [declaration = std::move(declaration)] { return std::make_unique<tmqbrowsesearch>(declaration()); });
}

// The base class is initialised first, so the caption and the index are read before the
// declaration is moved from.
tmqbrowsesearch::tmqbrowsesearch(ColumnSearch declaration)
    : SearchForm(declaration.caption, declaration.index), m_declared(std::move(declaration))
{
    rights.permissions = false;
    // A declared width only counts above the minimum: 0 gives 480, and 600 stays 600.
    windowing.preferredSize.setWidth(std::max(m_declared.width, leastWidth));
}

Layout tmqbrowsesearch::layout()
{
    m_grid = &grid({}, m_declared.columns).named("tmqbrowse1").lines(listedLines).columnorders_save();
    m_grid->onChosen([this] { confirm(); });
    // Without a registered filter form, neither the key nor the menu is offered.
    if (isFormRegistered(m_declared.filterForm)) {
        m_grid->onKey(Qt::CTRL | Qt::Key_F2, [this] { changeFilter(); });
        m_grid->onRightClick([this] {
            popupMenu(*this, {{"Filter Instellen", [this] { changeFilter(); }}}, QCursor::pos());
        });
    }
    return Column{aboveGrid(), *m_grid, extras(), okCancel([this] { confirm(); })};
}

bool tmqbrowsesearch::initvar()
{
    // The column comes before the rows, since the text is sought in the active column's order.
    // Going to the last row comes after listing, and so overrides the row found for the text.
    m_grid->setCurrentColumn(startingColumn());
    list(request.text);
    if (m_declared.bottom)
        m_grid->goLast();
    m_grid->setFocus();
    return true;
}

int tmqbrowsesearch::startingColumn() const
{
    const GridColumns& columns = m_grid->columns();
    // confirm() stores a display position, which searchcolumn() turns back into a column; -1 means
    // that nothing is remembered.
    const int remembered =
        m_declared.regfrm.isEmpty() ? -1 : m_grid->searchcolumn(RegRead(m_declared.regfrm, appl.user).toInt());
    if (remembered >= 0 && columns[remembered].search)
        return remembered;
    const auto first =
        std::ranges::find_if(columns, [](const GridColumn& column) { return column.search.has_value(); });
    // A declared column wins over the first searchable one. Column 0 is left when none can be
    // searched.
    return m_declared.firstColumn.value_or(first == columns.end() ? 0 : static_cast<int>(first - columns.begin()));
}

void tmqbrowsesearch::list(const QString& text)
{
    // Each step only narrows the rows further, so restrict() cannot bring back what the
    // declaration or the request left out.
    Cursor<Row> rows = Cursor<Row>(*m_index).where(m_declared.where);
    applyRequest(rows);
    restrict(rows);
    m_grid->setRows(rows, text);
}

void tmqbrowsesearch::requery()
{
    list({});
    m_grid->setFocus();
}

void tmqbrowsesearch::restartSearch()
{
    // Read before the column changes, so that the text survives whatever that does to the grid's
    // search.
    const QString typed = m_grid->ZoekStr();
    m_grid->setCurrentColumn(0);
    list(typed);
    m_grid->setFocus();
}

void tmqbrowsesearch::changeFilter()
{
    // No answer from the filter form clears an earlier user filter, after which the request's own
    // filter applies again.
    request.userFilter = askFilter(m_declared.filterForm).value_or(QString());
    requery();
}

void tmqbrowsesearch::refreshed()
{
    // Built from the original caption each time, so typed texts do not pile up: "Opzoeken" becomes
    // "Opzoeken <ab>". Both go in by one arg() call, which leaves a typed %1 as it is.
    setTitle(m_grid->ZoekStr().isEmpty() ? oldcaption() : QString("%1 <%2>").arg(oldcaption(), m_grid->ZoekStr()));
}

void tmqbrowsesearch::confirm()
{
    // Stays null without a regfrm, for a column that cannot be searched, and when the declaration
    // withholds the order.
    const Index* order = nullptr;
    if (!m_declared.regfrm.isEmpty()) {
        const int active = m_grid->currentColumn();
        RegSet(m_declared.regfrm, appl.user, QString::number(m_grid->displayPosition(active)));
        if (const auto& searched = m_grid->columns()[active].search; searched && !m_declared.noreturnorder)
            order = searched->order;
    }
    const Field* returned = m_declared.returnkey.field;
    choose(m_grid->current<Row>(), returned ? *returned : m_index.codeField(), order);
}

} // namespace quendral
