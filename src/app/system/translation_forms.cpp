/*
 * Edits the wording of codes: one form changes the texts of a single code in each language, the
 * other lists the codes and opens the first on the chosen one. The list form reads the codes once,
 * into m_all, as it opens; the filtered page and the page by item are drawn from that list. After
 * an edit the texts in the lists are looked up again, without reading the tables for new codes.
 */
#include "app/form_names.h"
#include "app/system/system_forms.h"
#include "lib/appl/appl.h"
#include "lib/appl/code_lists.h"
#include "lib/interaction/prompts.h"
#include "lib/translation/dossier_texts.h"
#include "lib/translation/shipped_texts.h"
#include "platform/db/data.h"
#include "schema/vertaalu.h"
#include "ui/forms.h"

#include <QClipboard>

namespace quendral {
namespace {

/// Edits the texts of one code in every language. Arguments: the code, and the text for a language that has none.
class tmqVertaal final : public tmqform {
public:
    tmqVertaal() : tmqform("Vertaling", {.windowing = {.modal = true, .preferredSize = {640, 0}}}) {}

private:
    struct Text {
        QString vt_taal;
        QString vt_oms;
        QString vt_def; ///< what it was when the editor opened
    };

    // Trimmed and in capitals for the title, the lookup and the saved row alike: " error.badge"
    // becomes "ERROR.BADGE".
    QString code() const { return parameter(1).text().trimmed().toUpper(); }

    Layout layout() override
    {
        for (const Code& language : lists::talen) {
            const QString found = KiesTaal(language.code.text(), code(), {.doNotCreate = true});
            // A language without a translation starts with the second argument. That text is also
            // kept as vt_def, so store() writes it only once it has been changed.
            const QString text = IsVertaald(found) ? found : parameter(2).text();
            m_texts.push_back({language.code.text(), text, text});
        }
        const auto textBox = [this](Binding cell) -> Control& {
            return field("", std::move(cell)).maxLength(fieldOf(&Vertaal::vt_oms).width);
        };
        // Escape presses OK, so it saves the changes instead of dropping them. m_ok is set further
        // down, but read only when the key is pressed.
        onKey(Qt::Key_Escape, [this] { m_ok->click(); });
        return Column{grid(m_texts, {column("Taal", &Text::vt_taal).width(5),
                                     column("Vertaling", &Text::vt_oms).width(70).editor(textBox)})
                          .lines(4)
                          .as(m_grid),
                      Buttons{button("Paste", [this] { paste(); }).icon("edit-paste"),
                              okButton([this] { store(); }).byDefault().as(m_ok)}};
    }

    bool initvar() override
    {
        setTitle(QString("%1 (%2)").arg(oldcaption(), code()));
        // Columns count from 0, so this is the translation and not the language.
        m_grid->setCurrentColumn(1);
        return true;
    }

    void paste()
    {
        if (m_grid->hasRow())
            m_texts[m_grid->currentIndex()].vt_oms = QGuiApplication::clipboard()->text();
    }

    void store() const
    {
        // The setting decides which of the two tables is written. Rows of both are filled through
        // the fields of Vertaal.
        const Index& index = appl.vertaal_database ? *Vertaal::code : *Vertaalu::code;
        transaction([&] {
            for (const Text& text : m_texts) {
                // A text that was emptied differs from vt_def too: it is saved as an empty text,
                // and its row stays.
                if (text.vt_oms == text.vt_def)
                    continue;
                // A language that has no row for this code yet gets a new one, which is why the
                // language and the code are set as well.
                Row row = find(index, {text.vt_taal, code()}).value_or(Row(*index.table));
                row.set(fieldOf(&Vertaal::vt_taal), text.vt_taal);
                row.set(fieldOf(&Vertaal::vt_code), code());
                row.set(fieldOf(&Vertaal::vt_oms), text.vt_oms);
                save(row);
            }
        });
    }

    std::vector<Text> m_texts;
    tmqbrowse* m_grid = nullptr;
    tmqbutton* m_ok = nullptr;
};

/// A code with its text in one language.
struct CodeText {
    QString vt_code;
    QString vertaling;
};
using CodeTexts = std::vector<CodeText>;

/// Lists the shipped codes and those of the translation tables, and opens the editor on the one that is chosen.
class tmqVertaalDb final : public tmqform {
public:
    tmqVertaalDb()
        : tmqform("Vertaalings Database", {.windowing = {.borderstyle_sizeable = true, .preferredSize = {900, 520}}})
    {
    }

private:
    Layout layout() override
    {
        const auto filterText = [this] {
            return translated("Filter : %1").arg(m_filter.isEmpty() ? translated("No") : m_filter);
        };
        const auto fillItem = [this] { selectItemCodes(); };
        // "Error.Badge niet actief" shows as "badge niet actief": all that follows the first
        // point, since the item is already chosen above the grid.
        const auto afterPoint = [](const CodeText& row) { return row.vt_code.section(u'.', 1).toLower(); };
        const auto wholeCode = [](const CodeText& row) { return row.vt_code; };
        return Pages{Page{"Vertalingen",
                          Across{button("Filter",
                                        [this] {
                                            select_vertalingen_filter(
                                                tmqInputBox(translated("Filter"), translated("Filter")));
                                        })
                                     .icon("view-filter")
                                     .named("btFilter"),
                                 label(filterText).stretch().named("lblFilter")},
                          codeGrid("codes", m_shown, wholeCode)},
                     Page{"Meest recente vertalingen", codeGrid("recent", m_recent, wholeCode)},
                     Page{"Items",
                          Across{choice("Item", m_item, [this] { return m_items; })
                                     .width(28)
                                     .norequery()
                                     .changed(fillItem)
                                     .named("item"),
                                 choice("Taal", sel_taal, lists::talen).changed(fillItem).named("sel_taal")},
                          codeGrid("itemcodes", m_itemCodes, afterPoint)}};
    }

    template <class Shown>
    tmqbrowse& codeGrid(const QString& gridName, CodeTexts& rows, Shown code)
    {
        tmqbrowse& list =
            grid(rows, {column("Code", code).width(48), column("Vertaling", &CodeText::vertaling).width(60)});
        // The code column may show only part of a code, so the editor is given the row's whole
        // vt_code.
        return list.named(gridName).onChosen([this, &list] { edit(list.current<CodeText>()->vt_code); });
    }

    bool initvar() override
    {
        saveListedCodes();
        selectRecent();
        select_vertaalcodes();
        // Must follow select_vertaalcodes(), which fills m_all: the filter copies that list. The
        // empty filter shows all of it.
        select_vertalingen_filter({});
        return true;
    }

    void selectRecent()
    {
        constexpr std::size_t recentCount = 50;
        Cursor<Vertaal> rows;
        // Walks back from the last row and stops at 50 entries, or sooner when the rows run out;
        // an empty table leaves the page empty.
        for (bool onRow = rows.last(); onRow && m_recent.size() < recentCount; onRow = rows.previous())
            m_recent.push_back({rows->vt_code, KiesTaal(rows->vt_code)});
    }

    void select_vertaalcodes()
    {
        const QStringList shipped = rewordableCodes();
        // The sets drop repeats, as when a code is both shipped and in a table or has rows in
        // several languages, and put the codes and items in order.
        std::set<QString> codes(shipped.begin(), shipped.end()), items;
        for (const Table* table : {&Vertaal::staticTable(), &Vertaalu::staticTable()}) {
            for (const Vertaal& row : Cursor<Vertaal>(*table))
                codes.insert(row.vt_code);
        }
        for (const QString& code : codes) {
            m_all.push_back({code, KiesTaal(code)});
            // "Error.Badge" gives the item "error". A code without a point, or with one at its
            // very start, gives none.
            if (code.indexOf(u'.') > 0)
                items.insert(code.section(u'.', 0, 0).toLower());
        }
        m_items.assign(items.begin(), items.end());
    }

    void select_vertalingen_filter(const QString& filter)
    {
        m_filter = filter.trimmed().toLower();
        // Starts from the full list each time, so a new filter replaces the last one rather than
        // narrowing it. A row stays if either its code or its text contains the filter.
        m_shown = m_all;
        std::erase_if(m_shown, [this](const CodeText& row) {
            return !row.vt_code.toLower().contains(m_filter) && !row.vertaling.toLower().contains(m_filter);
        });
    }

    void selectItemCodes()
    {
        m_itemCodes.clear();
        for (const CodeText& row : m_all) {
            // The point belongs to the prefix: item "error" takes "Error.Badge" but not
            // "Errors.Badge". Items are in small letters, hence the comparison without case.
            // Without an item the page stays empty.
            if (!m_item.isEmpty() && row.vt_code.startsWith(m_item + u'.', Qt::CaseInsensitive))
                m_itemCodes.push_back({row.vt_code, KiesTaal(sel_taal, row.vt_code)});
        }
    }

    void edit(const QString& code)
    {
        runForm(forms::vertaal, {code});
        // Changes the texts in place, so the filter is not applied again: a row stays in view even
        // if its new text no longer matches.
        for (CodeTexts* rows : {&m_all, &m_shown, &m_recent}) {
            for (CodeText& row : *rows) {
                if (row.vt_code == code)
                    row.vertaling = KiesTaal(code);
            }
        }
        // Apart from the loop, because these texts are in the language chosen on that page.
        selectItemCodes();
    }

    CodeTexts m_all, m_shown, m_recent, m_itemCodes;
    Choices m_items;
    QString m_filter;
    QString m_item;
    QString sel_taal = appl.taal;
};

} // namespace

void registerTranslationForms()
{
    registerForm<tmqVertaal>(forms::vertaal, {"Error.Badge niet actief"});
    registerForm<tmqVertaalDb>(forms::vertaaldb);
}

} // namespace quendral
