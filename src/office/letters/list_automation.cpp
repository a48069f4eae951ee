/*
 * Provides two dialogs for one list of a form, one for its automation variables and one for its
 * Word documents, and registers them with a search on definitions. Both find their rows through
 * formOf() and listOf(), which read the arguments the dialog was opened with. The variables dialog
 * edits a set in memory and replaces the stored set on OK. The documents dialog only shows file
 * names, and its additions and removals change just what is on display.
 */
#include "office/letters/list_automation.h"

#include "lib/appl/appl.h"
#include "lib/numbering/counters.h"
#include "office/form_names.h"
#include "office/letters/ask_file.h"
#include "platform/db/data.h"
#include "schema/autodocs.h"
#include "schema/autoexp.h"
#include "ui/data_forms.h"

#include <QDir>

namespace quendral {

// The automation variables and the Word documents of one list of a form's print dialog. Arguments of both: the
// form's name and the list's number.

namespace {

// A missing argument gives an empty name, and listOf() likewise gives 0, so the queries still run
// and select on those values.
QString formOf(const tmqform& form)
{
    return form.parameter(1).isNull() ? QString() : form.parameter(1).toString().trimmed();
}

int listOf(const tmqform& form)
{
    return form.parameter(2).isNull() ? 0 : int(form.parameter(2).number().toInt());
}

/// The picture buttons that add a line to a list and take the current one out.
Buttons lineButtons(ControlFactory& form, Action add, Action remove)
{
    // Neither button takes the tab stop, so tabbing stays among the input fields; the shortcuts
    // reach them from the keyboard.
    return Buttons{form.button("", std::move(add))
                       .icon("list-add")
                       .toolTip("Nieuw lijn toevoegen (CTRL - PgUp)")
                       .named("btNew")
                       .shortcut(Qt::CTRL | Qt::Key_PageUp)
                       .tabStop(false),
                   form.button("", std::move(remove))
                       .icon("list-remove")
                       .toolTip("Schrap deze lijn (CTRL - DEL)")
                       .named("btDelete")
                       .shortcut(Qt::CTRL | Qt::Key_Delete)
                       .tabStop(false)};
}

/// "Automation variables": the variables of a list, edited as a set that OK stores whole.
class tmqautoexp final : public tmqform {
public:
    tmqautoexp() : tmqform("Automation variables", {.windowing = {.modal = true, .preferredSize = {640, 380}}}) {}

private:
    // The edit buffer behind the input fields. It holds a copy of the current row, never the row
    // itself, so a change has to be written back to m_rows.
    Autoexp& r = bind<Autoexp>();
    std::vector<Autoexp> m_rows;
    // Index of the row in the buffer, or -1 when there is none; the input fields are disabled
    // then.
    int m_current = -1;
    tmqbrowse* m_list = nullptr;
    tmqtextbox* m_name = nullptr;

    Layout layout() override
    {
        const auto hasRow = [this] { return m_current >= 0; };
        // Runs on each change of a field and copies the whole buffer back to its row. Without it,
        // moving to another row would lose the edit, as show() overwrites the buffer.
        const auto keep = [this] {
            if (m_current >= 0)
                m_rows[size_t(m_current)] = r;
            return true;
        };
        return Column{
            Columns{
                Column{grid(m_rows, {column("Variabele", [](const Autoexp& row) { return row.ae_var; }).width(24)})
                           .named("lstVariabelen")
                           .as(m_list)
                           .lines(10)
                           .onRowChanged([this] { show(m_list->currentIndex()); }),
                       lineButtons(
                           *this, [this] { add(); }, [this] { removeCurrent(); })},
                Column{field(r.ae_var).named("txtVariabele").as(m_name).enabledWhen(hasRow).changed(keep),
                       memo(r.ae_expr).named("edtExpressie").lines(4).enabledWhen(hasRow).changed(keep),
                       choice(r.ae_type, {{"C", "Character"}, {"N", "Numeric"}, {"D", "Date"}, {"M", "Memo"}})
                           .allowEmpty()
                           .named("cboType")
                           .enabledWhen(hasRow)
                           .changed(keep),
                       Across{spinner(r.ae_len, 0, 999).named("spnLengte").enabledWhen(hasRow).changed(keep),
                              label("."),
                              spinner("", r.ae_dec, 0, 9).named("spnDecimalen").enabledWhen(hasRow).changed(keep)}}},
            okCancel([this] {
                // Only here does the database change; leaving the dialog in another way drops the
                // edited set.
                store();
                return true;
            })};
    }

    bool initvar() override
    {
        for (const Autoexp& row : Cursor<Autoexp>().where(col(&Autoexp::ae_form) == formOf(*this) &&
                                                          col(&Autoexp::ae_listnr) == listOf(*this)))
            m_rows.push_back(row);
        // An empty set starts with no current row, a blank buffer and disabled fields.
        show(m_rows.empty() ? -1 : 0);
        return true;
    }

    void show(int position)
    {
        // Any position outside the rows becomes -1, so callers may pass the result of a
        // calculation without checking it.
        m_current = position >= 0 && position < int(m_rows.size()) ? position : -1;
        r = m_current >= 0 ? m_rows[size_t(m_current)] : Autoexp();
        // The grid pointer is null until layout() has built the grid, and the rows can be shown
        // before that.
        if (m_list) {
            m_list->refreshgrid();
            // Setting the index can report a row change, which calls show() again; the comparison
            // stops that after one round.
            if (m_current >= 0 && m_list->currentIndex() != m_current)
                m_list->setCurrentIndex(m_current);
        }
        refreshform();
    }

    void add()
    {
        Autoexp variable;
        // The new row carries the form and list from the start and becomes current at once, so
        // that typing goes into it.
        variable.ae_form = formOf(*this);
        variable.ae_listnr = listOf(*this);
        m_rows.push_back(variable);
        show(int(m_rows.size()) - 1);
        m_name->setFocus();
    }

    void removeCurrent()
    {
        if (m_current < 0)
            return;
        const int position = m_current;
        m_rows.erase(m_rows.begin() + position);
        // The row that moves up into the gap becomes current, or the new last one. Removing
        // position 2 of 3 rows gives min(2, 1) = 1; removing the only row gives min(0, -1) = -1,
        // which clears the fields.
        show(std::min(position, int(m_rows.size()) - 1));
    }

    /// The set replaces the stored one of this form and list; the form's other lists keep theirs.
    void store()
    {
        // Deleting and inserting share one transaction, so a failure halfway does not leave the
        // list with part of its variables.
        transaction([&] {
            for (Autoexp& old :
                 Cursor<Autoexp>()
                     .where(col(&Autoexp::ae_form) == formOf(*this) && col(&Autoexp::ae_listnr) == listOf(*this))
                     .all())
                remove(old);
            for (const Autoexp& row : m_rows) {
                // Each row goes into a fresh record, and its form and list are set after
                // copyFrom(), so that whatever the copy brings along, the row ends up in the set
                // that was just cleared.
                Autoexp stored;
                stored.copyFrom(row);
                stored.ae_form = formOf(*this);
                stored.ae_listnr = listOf(*this);
                insert(stored);
            }
        });
    }
};

/// "Definitie Word rapporten": the Word documents of a list. It shows them and lets a new one be described, but
/// stores nothing itself.
class tmqautodocs final : public tmqform {
public:
    tmqautodocs() : tmqform("Definitie Word rapporten", {.windowing = {.modal = true, .preferredSize = {480, 340}}}) {}

private:
    // Holds file names only, without the code of the definition, so a line here cannot be traced
    // back to its row.
    std::vector<QString> m_files;
    tmqbrowse* m_list = nullptr;

    Layout layout() override
    {
        return Column{grid(m_files, {column("Bestandsnaam", [](const QString& file) { return file; }).width(40)})
                          .named("lstDocumenten")
                          .as(m_list)
                          .lines(10),
                      lineButtons(
                          *this, [this] { add(); }, [this] { removeCurrent(); })};
    }

    bool initvar() override
    {
        for (const Autodocs& definition : Cursor<Autodocs>().where(col(&Autodocs::ad_form) == formOf(*this) &&
                                                                   col(&Autodocs::ad_listnr) == listOf(*this)))
            m_files.push_back(definition.ad_file);
        return true;
    }

    void add()
    {
        // Without a configured folder, the "Word" folder under the program folder is used. Each
        // form has its own subfolder there, with the templates in "@templates" below it.
        const QString words = appl.word_path.isEmpty() ? QDir(appl.progdir).filePath("Word") : appl.word_path;
        const QString folder = QDir(words).filePath(formOf(*this));
        Autodocs definition;
        // The drawn number is tested with its '_' in front, because that is how the code stands in
        // the index.
        definition.ad_code =
            '_' + drawCode("ADC", 9, [](const QString& taken) { return exists(Autodocs::code, '_' + taken); });
        definition.ad_form = formOf(*this);
        definition.ad_listnr = listOf(*this);
        definition.ad_volgtype = 1;
        // The context members not named here keep their defaults, so this dialog passes no events,
        // document types or list types.
        tmqaskfile dialog(
            definition,
            {.form = formOf(*this), .firstTemplates = QDir(folder).filePath("@templates"), .documentFolder = folder});
        runModal(dialog);
        if (!dialog.accepted)
            return;
        // Just the file name is kept from the described definition; it goes to the end of the
        // list, which is why the last index is selected.
        m_files.push_back(definition.ad_file);
        m_list->refreshgrid();
        m_list->setCurrentIndex(int(m_files.size()) - 1);
    }

    void removeCurrent()
    {
        const int position = m_list->currentIndex();
        // Covers an empty list and one without a current row, where the index is -1.
        if (position < 0 || position >= int(m_files.size()))
            return;
        m_files.erase(m_files.begin() + position);
        m_list->refreshgrid();
    }
};

} // namespace

void registerDocumentDefinitions()
{
    // The search runs on the code index and shows code, file and language; only the first two
    // columns call createindex().
    registerSearch(forms::wrddossierauto_brieven_search, [] {
        return ColumnSearch{.index = Autodocs::code,
                            .columns = {column(&Autodocs::ad_code).createindex(),
                                        column(&Autodocs::ad_file).createindex(), column(&Autodocs::ad_taal)}};
    });
    registerForm<tmqautoexp>(forms::tmqautoexp, {"prtweegbadge", 1});
    registerForm<tmqautodocs>(forms::tmqautodocs, {"wrdDossier", 0});
}

} // namespace quendral
