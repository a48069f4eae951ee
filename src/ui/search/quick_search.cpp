/*
 * Runs a search dialog where typing only edits a text, and the rows are queried when asked for.
 * make_query() keeps the text it searched for in m_lastsearch; keyPressed() compares this with the
 * present text to decide whether Enter searches or chooses. Without search fields the text stays
 * empty and the dialog lists what the declaration and the request allow.
 */
#include "ui/search/quick_search.h"

#include "ui/controls/text_box.h"
#include "ui/form/form_registry.h"
#include "ui/form/keys.h"

#include <QKeyEvent>

namespace quendral {

void registerQuickSearch(const FormRef& name, QuickSearch declaration)
{
    registerForm(name,
                 [declaration = std::move(declaration)] { return std::make_unique<tmqbrowsesearch2>(declaration); });
}

void registerQuickSearch(const FormRef& name, std::function<QuickSearch()> declaration)
{
    registerForm(name,
                 [declaration = std::move(declaration)] { return std::make_unique<tmqbrowsesearch2>(declaration()); });
}

tmqbrowsesearch2::tmqbrowsesearch2(QuickSearch declaration)
    : SearchForm("Opzoeken", declaration.index), m_declared(std::move(declaration))
{
}

Layout tmqbrowsesearch2::layout()
{
    m_grid = &grid({}, m_declared.columns).named("brwSearch").lines(listedLines).onChosen([this] { confirm(); });
    // Reads m_text through the function; the keys themselves arrive in keyPressed(), as the grid
    // has the focus.
    tmqtextbox& typed = shown("Zoek", [this] { return Value(m_text); }).named("txtSearchString").stretch();
    return Column{typed.onlyIf(allowsSearch()), *m_grid, okCancel([this] { confirm(); })};
}

bool tmqbrowsesearch2::initvar()
{
    if (allowsSearch())
        m_text = request.text.trimmed().toLower();
    make_query();
    m_grid->setFocus();
    return true;
}

QString tmqbrowsesearch2::soughtText() const
{
    // Used for searching and comparing alike, so a space added after "zand" is no new text, and
    // Enter then takes the current row.
    return foldCase(m_text.trimmed());
}

void tmqbrowsesearch2::make_query()
{
    m_lastsearch = soughtText();
    Cursor<Row> rows = Cursor<Row>(m_index.table()).orderBy(m_declared.search_sqlorderby).where(m_declared.where);
    if (!m_lastsearch.isEmpty()) {
        // Starts from never, because each field widens the condition with "or"; starting from a
        // condition that always holds would let every row through. An empty text skips this and
        // adds no condition.
        Condition occurs = Condition::never();
        for (const Operand& field : m_declared.search_searchfields)
            occurs = occurs || upper(field).contains(m_lastsearch);
        rows.addCondition(occurs);
    }
    applyRequest(rows);
    m_grid->setRows(rows);
}

/// The list keeps the focus, so that the arrows work while the text is being typed.
bool tmqbrowsesearch2::keyPressed(const QKeyEvent& key)
{
    // Worked out before the key can change the text. After searching "zand" and erasing it, Enter
    // still counts as a new search and lists without a text condition, while Page Down goes to the
    // base class.
    const bool isNewText = soughtText() != m_lastsearch;
    if (activeControl() != m_grid)
        return SearchForm::keyPressed(key);
    if (isNewText && (isEnter(key) || (key.key() == Qt::Key_PageDown && !m_text.isEmpty())))
        make_query();
    else if (isEnter(key))
        confirm();
    else if (allowsSearch() && key.key() == Qt::Key_Backspace)
        m_text.chop(1);
    else if (allowsSearch() && !typedText(key).isEmpty())
        m_text += typedText(key);
    else
        return SearchForm::keyPressed(key);
    return true;
}

void tmqbrowsesearch2::confirm()
{
    choose(m_grid->current<Row>(), m_index.codeField());
}

} // namespace quendral
