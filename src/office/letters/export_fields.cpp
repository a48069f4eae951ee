/*
 * Keeps the merge fields of letter forms, and asks for the file name of a letter. One screen,
 * expdefvld, serves three purposes by its second argument: defining the fields, picking one to
 * insert, or ticking those of a data source. It loads the fields of the form into m_rows, and
 * filter() fills m_shown with the positions of the rows in the chosen group, so whatever adds or
 * removes rows has to call filter() again. Edits stay in memory until save() writes them. The
 * functions at the end run the dialogs modally and return their result as text.
 */
#include "office/letters/export_fields.h"

#include "lib/interaction/messages.h"
#include "lib/numbering/counters.h"
#include "lib/translation/translation.h"
#include "office/form_names.h"
#include "platform/db/data.h"
#include "platform/db/memory_table.h"
#include "printing/print_forms.h"
#include "schema/expdfd.h"
#include "schema/expdfh.h"
#include "schema/expvld.h"

namespace quendral {
namespace {

// Keeps the order of exportFieldGroups(), with the two-letter code as value and the caption as
// text.
Choices groupChoices()
{
    Choices choices;
    for (const auto& [caption, code] : exportFieldGroups())
        choices.emplace_back(Value(code), caption);
    return choices;
}

/// The group whose fields are shown while none has been chosen.
QString firstGroup()
{
    // Needs a list that is not empty. With the present one it gives "LG", the code of the first
    // entry.
    return exportFieldGroups().front().second;
}

/// The characters that a file name cannot hold.
const QString refusedInFileNames = QString(":\\/?*<>|\t\"");

/// "Definitie exportvelden" printed: the working list of the field definitions.
class prtexpvld final : public tmqmultiprint {
public:
    // The rows are held by reference, not copied, so the caller's list has to outlive this form.
    explicit prtexpvld(const std::vector<ExportField>& rows) : tmqmultiprint("Definitie exportvelden"), m_rows(rows)
    {
        rename(forms::prtexpvld);
        lists = {{"Definitie exportvelden", "expVld"}};
    }

private:
    ReportData rows() override
    {
        // The columns are declared in the order in which add() below passes its values; both have
        // to change together.
        const MemoryTable listed("curExpVld", "cur_export logical \n cur_naam text(30) \n cur_oms text(200) \n "
                                              "cur_expr text(250) \n cur_groep text(2)");
        // The report groups them.
        std::vector<ExportField> sorted = m_rows;
        // Sorts a copy, since the rows belong to the caller. The stable sort keeps the fields of
        // one group in the order of the working list.
        std::ranges::stable_sort(sorted, {}, &ExportField::cur_groep);
        for (const ExportField& row : sorted)
            listed.add({row.cur_export, row.cur_naam, row.cur_oms, row.cur_expr, row.cur_groep});
        return listed;
    }

    const std::vector<ExportField>& m_rows;
};

} // namespace

// The codes are what a field stores as its group, so a changed code would leave stored fields
// outside every group of the list box. The order counts as well: the list box follows it, and the
// first entry is shown until a group is chosen. The list is built once and returned by reference.
const std::vector<std::pair<QString, QString>>& exportFieldGroups()
{
    static const std::vector<std::pair<QString, QString>> groups{
        {"Lastgever", "LG"},
        {"Tegenpartij", "TP"},
        {"Betrokken partij", "BP"},
        {"Voertuig", "VT"},
        {"Hersteller", "HS"},
        {"Makelaar", "MK"},
        {"Deskundigen", "DK"},
        {"Opmerkingen", "OM"},
        {"Expertise / uitslag", "EU"},
        {"Schadesplitsing", "SS"},
        {"Wrakopkopers", "WO"},
        {"Afspraak gegevens (laatste)", "AS"},
        {"Proces verbaal", "PV"},
        {"Facturatie", "FA"},
        {"Informex", "FX"},
        {"Algemeen", "AL"},
        {"Audatex : Globale code (L)", "XG"},
        {"Audatex : Niet standaard (L)", "XN"},
        {"Audatex : Standaard (L)", "XS"},
        {"Wrakoffertes (L)", "OF"},
        {"Schadegevallen (L)", "SG"},
        {"Logging (L)", "LO"},
        {"Audatex (Algemeen)", "XA"},
        {"Betaling wrak", "BE"},
        {"Varia", "VA"},
    };
    return groups;
}

// The field definitions

expdefvld::expdefvld(QStringList columns)
    : tmqform("Definitie exportvelden", {.windowing = {.modal = true, .preferredSize = {820, 520}}}),
      m_columns(std::move(columns))
{
    rename(forms::expdefvld);
}

// Reads the mode from the second argument besides building the screen. initvar() switches on
// m_mode, so layout() has to run before it.
Layout expdefvld::layout()
{
    const QString mode = parameter(2).isNull() ? QString() : parameter(2).toString().trimmed();
    // No argument or a blank one means defining, a text that starts with "select" in any case
    // means picking, and any other text is the name of a data source. "Select" therefore picks,
    // while "rapport" opens the data source of that name.
    m_mode = mode.isEmpty()                                   ? Mode::Define
             : mode.startsWith("select", Qt::CaseInsensitive) ? Mode::Select
                                                              : Mode::DataSource;
    const auto defining = [this] { return m_mode == Mode::Define; };
    // The grid sees positions in m_shown, which lead to the rows in m_rows. With m_shown {0, 2},
    // grid row 1 is m_rows[2].
    GridSource shown;
    shown.count = [this] { return int(m_shown.size()); };
    shown.at = [this](int index) { return GridRow(m_rows[m_shown[size_t(index)]], index); };
    tmqbrowse& fields =
        grid(shown, {column("Export", &ExportField::cur_export), column("Veldnaam", &ExportField::cur_naam).width(20),
                     column("Omschrijving", &ExportField::cur_oms).width(50)})
            .named("grdVelden")
            .as(m_grid)
            .lines(12)
            .onRowChanged([this] {
                // Brings the expression box in step with the row; without a current row it is
                // emptied.
                const ExportField* row = current();
                m_expression = row ? row->cur_expr : QString();
            });
    // Column 0 is "Export", the tick that save() turns into the lines of the data source in this
    // mode.
    if (m_mode == Mode::DataSource)
        fields.selectfield(0);
    return Column{
        Columns{Column{heading("Exportdefinitie"), fields,
                       memo("", m_expression)
                           .named("edtExpressie")
                           .lines(3)
                           .enabledWhen([this, defining] { return defining() && current(); })
                           .changed([this] {
                               // Typing goes straight into the working row, cut to the 250
                               // characters that expdefdet also keeps. Nothing reaches the
                               // database before save().
                               if (ExportField* row = current())
                                   row->cur_expr = m_expression.left(250);
                               return true;
                           })},
                Column{heading("Gegevensgroep"), listBox("", m_group, groupChoices()).named("lstGroep").changed([this] {
                           filter();
                           return true;
                       })}},
        Buttons{button("Toevoegen", [this] { add(); }).named("btToevoegen").visibleWhen(defining),
                button("Schrappen", [this] { removeCurrent(); }).named("btSchrappen").visibleWhen(defining),
                button("Afdrukken", [this] { print(); }).named("btAfdrukken").visibleWhen(defining)},
        Buttons{button("Bewaren",
                       [this] {
                           if (save())
                               tmqform::accept();
                       })
                    .named("btBewaren")
                    .visibleWhen([this] { return m_mode != Mode::Select; }),
                button("Invoegen",
                       [this] {
                           if (save())
                               tmqform::accept();
                       })
                    .named("btInvoegen")
                    .visibleWhen([this] { return m_mode == Mode::Select; }),
                cancelButton([this] {
                    // An empty text is the answer for a cancelled dialog, so a caller that picks a
                    // field has nothing to insert.
                    setResult(Value(QString()));
                    return true;
                })}};
}

// Loads the working list, then sets the title by mode and finally filters. The ticks of a data
// source are set before filter() shows the first group.
bool expdefvld::initvar()
{
    m_form = parameter(1).isNull() ? QString() : parameter(1).toString().trimmed();
    m_description = parameter(3).isNull() ? QString() : parameter(3).toString().trimmed();
    for (const Expvld& field : Cursor<Expvld>().where(col(&Expvld::vl_form) == m_form)) {
        if (!shown(field))
            continue;
        // The values follow the order of the members of ExportField: export, name, description,
        // expression, group. The stored default becomes the starting tick.
        m_rows.push_back({field.vl_default, field.vl_naam, field.vl_oms, field.vl_expr, field.vl_groep});
    }
    switch (m_mode) {
    case Mode::Define: setTitle(oldcaption() + ' ' + translated("( * DEFINITIE * )")); break;
    case Mode::Select: setTitle(translated("Selectie invoegveld")); break;
    case Mode::DataSource:
        m_source = parameter(2).toString().trimmed();
        setTitle(oldcaption() + " (" + m_source + ')');
        // A data source that is not stored yet leaves m_sourceCode empty, which tells save() to
        // create it. Its ticks are then the defaults alone.
        if (const auto source = find(Expdfh::code, m_form, m_source)) {
            m_sourceCode = source->edh_code;
            // A field starts ticked when it is a default or when the data source already has a
            // line for it.
            for (ExportField& row : m_rows)
                row.cur_export = row.cur_export || exists(Expdfd::veld, m_sourceCode, row.cur_naam);
        }
        break;
    }
    filter();
    return true;
}

// Tests the stored description, ignoring case; an empty filter lets every field through. Loading
// and save() share this test, so that save() removes just the kind of record that was loaded.
bool expdefvld::shown(const Expvld& field) const
{
    return m_description.isEmpty() || field.vl_oms.contains(m_description, Qt::CaseInsensitive);
}

// Gives the working row behind the grid's current row, or null without a grid or a valid row. The
// pointer leads into m_rows, so it must not be kept across an add or a removal. The cast lets
// callers change the row although this method is const.
ExportField* expdefvld::current() const
{
    const int row = m_grid ? m_grid->currentIndex() : -1;
    return row >= 0 && row < int(m_shown.size()) ? const_cast<ExportField*>(&m_rows[m_shown[size_t(row)]]) : nullptr;
}

// Rebuilds m_shown for the chosen group and returns to its first row. With groups LG, TP, LG in
// m_rows, choosing LG gives m_shown {0, 2}. The grid is optional here because the positions are
// needed even when it does not exist.
void expdefvld::filter()
{
    const QString group = m_group.isEmpty() ? firstGroup() : m_group;
    m_shown.clear();
    for (size_t at = 0; at < m_rows.size(); ++at)
        if (m_rows[at].cur_groep == group)
            m_shown.push_back(at);
    if (m_grid) {
        m_grid->refreshgrid();
        m_grid->goFirst();
    }
    // Set here as well as on a row change, so the box also fits when the new group is empty and
    // there is no row to move to.
    const ExportField* row = current();
    m_expression = row ? row->cur_expr : QString();
}

void expdefvld::add()
{
    ExportField field{.cur_groep = m_group};
    expdefdet dialog(field, m_columns);
    runModal(dialog);
    // expdefdet writes into field only when Ok succeeds, and it refuses an empty name. An empty
    // name here thus means that the dialog was cancelled.
    if (field.cur_naam.isEmpty())
        return;
    m_rows.push_back(field);
    filter();
    if (m_grid && field.cur_groep == (m_group.isEmpty() ? firstGroup() : m_group))
        m_grid->goLast();
    // Read again because filter() set the expression for the first row, and the grid may have
    // moved to the last one since.
    const ExportField* row = current();
    m_expression = row ? row->cur_expr : QString();
}

void expdefvld::removeCurrent()
{
    const int row = m_grid ? m_grid->currentIndex() : -1;
    if (row < 0 || row >= int(m_shown.size()))
        return;
    // The grid row is translated to its place in m_rows before erasing. The rows behind it then
    // move up one place, which makes the positions in m_shown stale until filter() rebuilds them.
    m_rows.erase(m_rows.begin() + std::ptrdiff_t(m_shown[size_t(row)]));
    filter();
}

void expdefvld::print()
{
    // The whole list is printed, of every group.
    const auto form = makeExportFieldPrint(m_rows);
    // The print form refers to m_rows itself. Running it modally keeps that list in place until
    // the form is done.
    runModal(*form);
    filter();
}

// Does what the mode asks and leaves the answer in the form's result. Picking stores nothing; the
// other two modes write to the database and answer with an empty text.
bool expdefvld::save()
{
    switch (m_mode) {
    case Mode::Select: {
        const ExportField* row = current();
        // A field named "naam" is returned as "[naam]". Without a current row the answer is empty,
        // as after cancelling.
        setResult(Value(row ? '[' + row->cur_naam.trimmed() + ']' : QString()));
        return true;
    }
    case Mode::Define: {
        // Sorted in a copy by group and then by name, which is the order of insertion. Sorting
        // m_rows itself would make the positions in m_shown point to other fields.
        std::vector<ExportField> sorted = m_rows;
        std::ranges::stable_sort(sorted, [](const ExportField& a, const ExportField& b) {
            return std::tie(a.cur_groep, a.cur_naam) < std::tie(b.cur_groep, b.cur_naam);
        });
        // The old records are removed and the working list is written anew, which covers
        // additions, changes and removals alike. One transaction holds both steps, as the form has
        // no complete set of fields between them.
        transaction([&] {
            // With a description filter only the fields that were shown are replaced; the others stay as they are.
            for (Expvld& old : Cursor<Expvld>().where(col(&Expvld::vl_form) == m_form).all())
                if (shown(old))
                    remove(old);
            for (const ExportField& row : sorted) {
                Expvld field;
                field.vl_form = m_form;
                field.vl_naam = row.cur_naam;
                field.vl_groep = row.cur_groep;
                field.vl_expr = row.cur_expr;
                field.vl_oms = row.cur_oms;
                field.vl_default = row.cur_export;
                insert(field);
            }
        });
        break;
    }
    case Mode::DataSource:
        transaction([&] {
            // The data source gets its record at the first save, even if no field is ticked. Later
            // saves find m_sourceCode filled and touch only the lines.
            if (m_sourceCode.isEmpty()) {
                Expdfh source;
                source.edh_form = m_form;
                source.edh_naam = m_source;
                // Stored codes begin with "_", while drawCode() works with the part behind it. The
                // test therefore adds the "_" before it looks whether a code is in use.
                source.edh_code =
                    '_' + drawCode("EDH", 9, [](const QString& taken) { return exists(Expdfh::edhcode, '_' + taken); });
                insert(source);
                // Has to be set before the loop below, which finds and writes the lines under this
                // code.
                m_sourceCode = source.edh_code;
            }
            // Goes through the fields of all groups, not just the one on screen. A held line that
            // is unticked is removed and a ticked field without a line gets one; in the other two
            // cases nothing is written. Saving twice without a change thus leaves the lines alone.
            for (const ExportField& row : m_rows) {
                auto held = find(Expdfd::veld, m_sourceCode, row.cur_naam);
                if (held && !row.cur_export) {
                    remove(*held);
                } else if (!held && row.cur_export) {
                    Expdfd line;
                    line.edd_code = m_sourceCode;
                    line.edd_veld = row.cur_naam;
                    insert(line);
                }
            }
        });
        break;
    }
    setResult(Value(QString()));
    return true;
}

// One field

expdefdet::expdefdet(ExportField& field, QStringList columns)
    : tmqform("Definitie exportveld Word", {.windowing = {.modal = true, .preferredSize = {560, 260}}}),
      m_field(field),
      m_edited(field),
      m_columns(std::move(columns))
{
    rename(forms::expdefdet);
}

Layout expdefdet::layout()
{
    Choices expressions;
    // The columns are suggestions: the box also takes typed input, so an expression need not be
    // one of them.
    for (const QString& each : m_columns)
        expressions.emplace_back(Value(each), each);
    return Column{field("Veldnaam", m_edited.cur_naam).named("txtVeldnaam").maxLength(10),
                  choice("Expressie", m_edited.cur_expr, expressions).allowInput().named("cboExpressie").width(40),
                  memo("Omschrijving", m_edited.cur_oms).named("edtOmschrijving").lines(3),
                  okCancel([this] { return accept(); })};
}

bool expdefdet::accept()
{
    // Trimmed before it is cut, so that leading spaces do not use up the ten characters. A text of
    // only spaces becomes empty and is refused below.
    m_edited.cur_naam = m_edited.cur_naam.trimmed().left(10);
    m_edited.cur_expr = m_edited.cur_expr.trimmed().left(250);
    if (m_edited.cur_naam.isEmpty() || m_edited.cur_expr.isEmpty()) {
        Dsp_Message(translated("veldnaam en expressie mag niet leeg zijn"), MessageKind::Information);
        return false;
    }
    // Only name, expression and description go back. The group and the tick of the caller's field
    // keep the values they came with.
    m_field.cur_naam = m_edited.cur_naam;
    m_field.cur_expr = m_edited.cur_expr;
    m_field.cur_oms = m_edited.cur_oms.left(200);
    return true;
}

// Returns the general form type, which keeps prtexpvld local to these definitions. The form refers
// to rows, so the list must exist for as long as the form does.
std::unique_ptr<tmqform> makeExportFieldPrint(const std::vector<ExportField>& rows)
{
    return std::make_unique<prtexpvld>(rows);
}

// The file name of a letter

word_filename::word_filename()
    : tmqform("Bestandsnaam", {.windowing = {.modal = true, .closable = false, .preferredSize = {560, 120}}})
{
    rename(forms::word_filename);
}

bool word_filename::initvar()
{
    // The name proposed by the caller fills the field; without an argument the field starts empty.
    m_name = parameter(1).isNull() ? QString() : parameter(1).toString();
    return true;
}

Layout word_filename::layout()
{
    return Column{field("Bestandsnaam document", m_name).named("txtBestandsnaam").width(60),
                  okCancel([this] { return accept(); },
                           [this] {
                               setResult(Value(QString()));
                               return true;
                           })};
}

// Accepts a name of 1 to 75 characters, counted after trimming, without characters that a file
// name cannot hold. The trimmed name is the result; any refusal sets no result and keeps the
// dialog open.
bool word_filename::accept()
{
    const QString name = m_name.trimmed();
    if (name.size() > 75) {
        Dsp_Message(translated("Bestandsnaam te lang, maximum 75 karakters"), MessageKind::Information);
        return false;
    }
    if (!name.isEmpty() && std::ranges::none_of(name, [](QChar c) { return refusedInFileNames.contains(c); })) {
        setResult(Value(name));
        return true;
    }
    // For "brief: 1" the field is changed to "brief 1" and the dialog waits for another Ok, so a
    // changed name is not used before the user has seen it. A name with nothing left, or an empty
    // one, is refused again.
    QString cleaned = name;
    for (const QChar refused : refusedInFileNames)
        cleaned.remove(refused);
    m_name = cleaned;
    refreshform();
    Dsp_Message(translated("De ingegeven bestandsnaam is ongeldig, de naam werd aangepast"), MessageKind::Information);
    return false;
}

QString askWordFileName(const QString& proposed)
{
    word_filename dialog;
    runModal(dialog, {proposed});
    // A dialog that ended without a result counts as cancelled: both give an empty text, which
    // accept() itself cannot return.
    return dialog.result().isNull() ? QString() : dialog.result().toString();
}

QString runExportFields(const QString& form, const QString& mode, const QStringList& columns,
                        const QString& descriptionFilter)
{
    expdefvld screen(columns);
    // The order matters: expdefvld reads the form, the mode and the filter as its parameters 1, 2
    // and 3. The columns go through the constructor instead and serve as suggestions when a field
    // is added.
    runModal(screen, {form, mode, descriptionFilter});
    return screen.result().isNull() ? QString() : screen.result().toString();
}

void registerExportFields()
{
    // These two can be opened by name. The dialog for one field and the print form are made
    // directly where they are needed.
    registerForm<expdefvld>(forms::expdefvld, {"wrdDossier", ""});
    registerForm<word_filename>(forms::word_filename, {"Bevestiging_20261229_080000"});
}

} // namespace quendral
