/*
 * Lets the user edit how one table is exported to and imported from files. The main form loads a
 * definition, turns its lines into editable rows and shows them in two grids; a modal dialog edits
 * one row at a time and hands it back only on OK. Nothing reaches the stored definition until the
 * form is saved, when the rows are turned back into lines and both directions are saved together.
 * The file kind is held as a number beside the definition while editing, and it decides which
 * fields of a line dialog can be filled in.
 */
#include "lib/appl/appl.h"
#include "lib/exchange/definitions.h"
#include "lib/exchange/exports.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/forms.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/prompts.h"
#include "lib/translation/translation.h"
#include "office/exchange/run_forms.h"
#include "office/form_names.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/db/data.h"
#include "platform/expr/expression.h"
#include "schema/expimp.h"
#include "ui/controls/choices.h"
#include "ui/forms.h"
#include "weighing/rules/expressions/variables.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace quendral {
namespace {

// The order is fixed: the place in this list, counted from 1, is the number that `extensionOf`
// takes, that the XML page compares with 5 and that `store` casts to `FileKind`. Moving an entry
// would change the meaning of saved definitions.
const std::vector<Choice> kinds()
{
    return {"Text - vaste lengte", "CSV - Komma gescheiden", "DBF - DBase bestanden", "XLS - Excel bestanden",
            "XML - XML bestanden"};
}

// Kind 2 takes index 1, ".csv". A number outside 1 to 5, such as the 0 of a definition without a
// kind, falls back to ".txt".
QString extensionOf(int kind)
{
    static const QStringList extensions{".txt", ".csv", ".dbf", ".xls", ".xml"};
    return kind >= 1 && kind <= 5 ? extensions[kind - 1] : QString(".txt");
}

/// Opens a site's script in the program that the desktop has for it, after making it when it is missing; an existing
/// script is never overwritten.
void editScript(const QString& path)
{
    // The folder comes first, because a new script cannot be written into a folder that is not
    // there.
    makeFolder(QFileInfo(path).absolutePath());
    if (!QFileInfo::exists(path))
        replaceFile(path, "-- " + QFileInfo(path).fileName().toUtf8() + "\n");
    if (!openOnDesktop(path))
        inform(translated("Kan %1 niet openen").arg(QDir::toNativeSeparators(path)), MessageKind::Warning);
}

/// "Weegvariabelen": the choice of one named weighing variable; returns its name, or nothing.
class tmqimportexportweegvar final : public tmqform {
public:
    tmqimportexportweegvar() : tmqform("Weegvariabelen", {.windowing = {.modal = true, .preferredSize = {420, 360}}}) {}

private:
    // The range is taken from two separate calls, which is valid only as long as `tWeegVar` gives
    // the same container both times.
    std::vector<NamedExpression> m_variables{tWeegVar().begin(), tWeegVar().end()};
    tmqbrowse* m_list = nullptr;

    Layout layout() override
    {
        return Column{
            grid(m_variables, {column("Naam", [](const NamedExpression& each) { return each.name; }).width(30)})
                .named("lstWeegVar")
                .as(m_list)
                .onChosen([this] { choose(); }),
            okCancel([this] {
                // `choose` closes the form itself, with the name as its result, so the button's
                // own handler returns false. Without a current row nothing is accepted and the
                // form stays open.
                choose();
                return false;
            })};
    }

    void choose()
    {
        if (const auto chosen = m_list->current<NamedExpression>())
            accept(chosen->name);
    }
};

/// Says whether an expression can be read, and where not.
void reportExpression(const QString& text)
{
    // The text is only parsed, not evaluated, so the good news is about its syntax and says
    // nothing of the value that it would give for a record.
    try {
        Expression::parse(text);
        Dsp_Message(translated("De expressie is in orde"), MessageKind::Information, translated("Exportexpressie"));
    } catch (const ExpressionError& error) {
        Dsp_Message(errorText(error), MessageKind::Warning, translated("Exportexpressie"));
    }
}

/// One line of a definition, edited in a copy that OK gives back to the definition's list.
class DefinitionLineForm : public tmqform {
protected:
    DefinitionLineForm(QString caption, FormRef name, Expimp& line, int kind, QString table)
        : tmqform(std::move(caption), {.windowing = {.modal = true, .closable = false}}),
          m_kind(kind),
          m_table(std::move(table)),
          m_line(line)
    {
        rename(name);
    }

    /// OK, which gives the line back, and Cancel.
    Buttons okCancelLine()
    {
        return okCancel([this] {
            // The one place where the caller's line changes. Cancel does not pass here, so the
            // caller keeps its line as it was.
            m_line = r;
            return true;
        });
    }

    // The record that the fields of the subclasses' layouts edit; it is filled from `m_line` when
    // the form starts and copied back on OK.
    Expimp& r = bind<Expimp>();
    // A copy of the kind at the time of opening, by which the layouts enable their fields. The
    // dialog is modal, so the kind cannot be changed on the main form meanwhile.
    int m_kind;
    QString m_table;

private:
    bool initvar() override
    {
        r = m_line;
        return true;
    }

    // Refers to the caller's variable, which must therefore live longer than the dialog. The main
    // form passes a local copy and not an element of its vector.
    Expimp& m_line;
};

/// "Exportveld gegevens": one line of an export definition.
class tmqimportexportdetails final : public DefinitionLineForm {
public:
    tmqimportexportdetails(Expimp& line, int kind, QString table)
        : DefinitionLineForm("Exportveld gegevens", forms::tmqimportexportdetails, line, kind, std::move(table))
    {
    }

private:
    Layout layout() override
    {
        // Positions matter for fixed-length files, while type, length and decimals matter for DBF
        // and Excel files. For CSV and XML both groups are disabled, and the values already in the
        // line are kept.
        const auto fixed = [this] { return m_kind == int(FileKind::Fixed); };
        const auto columns = [this] { return m_kind == int(FileKind::Table) || m_kind == int(FileKind::Spreadsheet); };
        return Column{
            field(r.ei_comment),
            Across{
                field(r.ei_expr),
                button("fx", [this] { checkExpression(); }).toolTip("Expressie nakijken").named("btFx"),
                button("vr", [this] { chooseVariable(); }).toolTip("Weegvariabelen").named("btVar").enabledWhen([this] {
                    // The weighing variables are offered for the table "weeg" alone, however its
                    // name is cased.
                    return m_table.compare("weeg", Qt::CaseInsensitive) == 0;
                })},
            Across{spinner(r.ei_from, 0, 999).enabledWhen(fixed), spinner(r.ei_to, 0, 999).enabledWhen(fixed)},
            Across{choice(r.ei_fieldtype, {{"C", "Tekst"}, {"N", "Numeriek"}, {"D", "Datum"}}).enabledWhen(columns),
                   spinner(r.ei_fieldlen, 0, 200).enabledWhen(columns),
                   spinner(r.ei_fielddec, 0, 5).enabledWhen(columns)},
            okCancelLine()};
    }

    void chooseVariable()
    {
        const Value chosen = runForm(forms::tmqimportexportweegvar);
        // Replaces the whole expression instead of inserting at the cursor: choosing "Netto"
        // leaves weegvar("netto"). A cancelled choice gives an empty value and leaves the
        // expression alone.
        if (!chosen.isEmpty())
            r.ei_expr = "weegvar(\"" + chosen.toString().trimmed().toLower() + "\")";
    }

    void checkExpression() { reportExpression(r.ei_expr); }
};

/// One line of an import: the field that it fills, where its value stands and how it is converted.
class tmqimportdetails final : public DefinitionLineForm {
public:
    tmqimportdetails(Expimp& line, int kind, QString table)
        : DefinitionLineForm("Importdetails", forms::tmqimportdetails, line, kind, std::move(table))
    {
    }

private:
    Layout layout() override
    {
        // Which fields are open depends on the kind: the start goes with every kind but DBF, the
        // end with fixed length alone, and the source column's name with DBF alone.
        return Column{field(r.ei_comment),
                      Across{field(r.ei_field),
                             button("fx", [this] { buildField(); }).toolTip("Expressie nakijken").named("btFx")},
                      Across{spinner(r.ei_from, 0, 999).enabledWhen([this] { return m_kind != int(FileKind::Table); }),
                             spinner(r.ei_to, 0, 999).enabledWhen([this] { return m_kind == int(FileKind::Fixed); })},
                      field(r.ei_veldnaam).enabledWhen([this] { return m_kind == int(FileKind::Table); }),
                      field(r.ei_expr).toolTip("Gebruik het \"$\" teken voor de waarde van het importveld"),
                      okCancelLine()};
    }

    /// The field as the definitions keep it, in lower case and without the table's name before it, once it reads.
    void buildField()
    {
        QString text = r.ei_field.trimmed().toLower();
        // With table "KLPX", " klpx.Kl_Cod " becomes "kl_cod". The word boundary keeps
        // "xklpx.kl_cod" whole, and escaping makes signs in the table's name literal. Without a
        // table the pattern would be down to the dot and would strip the dots after other names,
        // hence the test.
        if (!m_table.isEmpty())
            text.remove(QRegularExpression("\\b" + QRegularExpression::escape(m_table.trimmed().toLower()) + "\\."));
        r.ei_field = text;
        // The shortened text is put back and shown before it is parsed, so the check that follows
        // reports on it but does not hold it back.
        refreshform();
        reportExpression(text);
    }
};

/// "Bestands import/export gegevens": the import and export definition of a table.
class tmqimportexport final : public tmqform {
public:
    tmqimportexport()
        : tmqform("Bestands import/export gegevens", {.windowing = {.modal = true, .preferredSize = {760, 520}}})
    {
    }

private:
    ExportDefinition m_exports;
    ImportDefinition m_imports;
    // The kinds as plain numbers, because the choice controls work on an int; 0 means that none
    // was chosen. While the form is open these lead, and the `kind` inside the definitions is
    // brought up to date in `store`.
    int m_exportKind = 0;
    int m_importKind = 0;
    // The working rows behind the grids. The `lines` inside the definitions are read once at the
    // start and rebuilt from these on saving, so a change to a line belongs here.
    std::vector<Expimp> m_exportLines, m_importLines;
    tmqbrowse* m_exportGrid = nullptr;
    tmqbrowse* m_importGrid = nullptr;
    // Switches for the two directions, set from parameters 6 and 7. They disable controls only:
    // saving still writes both sides.
    bool m_allowImport = true;
    bool m_allowExport = true;
    bool m_weegfilter = false; ///< opened by the weighing filters, whose exports are proposed by their own list

    Layout layout() override
    {
        // Passed as functions and not as values, so that the controls ask for the flag's present
        // state instead of keeping the one from when the layout was built.
        const auto exporting = [this] { return m_allowExport; };
        const auto importing = [this] { return m_allowImport; };
        return Column{
            Pages{
                Page{"Export Instellingen",
                     Across{field("Exportbestand", m_exports.file).named("txtExportFile").enabledWhen(exporting),
                            button("...", [this] { chooseExportFile(); }).named("btExportFile").enabledWhen(exporting)},
                     choice("Type", m_exportKind, kinds()).named("cboExportType").enabledWhen(exporting),
                     field("Exportfilter", m_exports.filter).named("txtFilter").enabledWhen(exporting),
                     field("Na export", m_exports.afterExport).named("txtAfterExport").enabledWhen(exporting),
                     field("Seperator", m_exports.separator)
                         .named("txtExportSeparator")
                         .enabledWhen(exporting)
                         .toolTip("Gebruik 'C' voor een carriage return"),
                     field("Filterform", m_exports.filterForm).named("txtFilterForm").enabledWhen(exporting),
                     button("Deze code uitvoeren per record",
                            [this] { editScript(exportScriptPath(m_exports.table, m_exports.name)); })
                         .toolTip("Deze code wordt uitgevoerd per record ipv de export definities")
                         .named("btExportScript")
                         .enabledWhen(exporting),
                     check("Toevoegen op exportbestand", m_exports.append).named("chkAppend").visibleWhen(exporting),
                     check("Standaard voorstellen bij 'Exporteren'", m_exports.proposed)
                         .named("chkExportProposed")
                         .enabledWhen(exporting),
                     check("Kolomhoofden exporteren (CSV)", m_exports.headings)
                         .named("chkHeadings")
                         .enabledWhen(exporting)},
                Page{
                    "Export Definities",
                    grid(m_exportLines, {column(&Expimp::ei_comment).width(30), column(&Expimp::ei_expr).width(40)})
                        .onChosen([this] { editExportLine(false); })
                        .onDragged([this](int from, int to) { moveLine(from, to); })
                        .named("lstExport")
                        .enabledWhen(exporting)
                        .as(m_exportGrid),
                    Buttons{
                        button("Toevoegen", [this] { editExportLine(true); })
                            .named("btExportAdd")
                            .enabledWhen(exporting),
                        button("Verwijderen", [this] { removeLine(m_exportLines, m_exportGrid); })
                            .named("btExportRemove")
                            .enabledWhen(exporting),
                        button("", [this] { shift(-1); })
                            .icon("go-up")
                            .toolTip("Omhoog")
                            .named("btUp")
                            .enabledWhen(exporting),
                        button("", [this] { shift(1); })
                            .icon("go-down")
                            .toolTip("Omlaag")
                            .named("btDown")
                            .enabledWhen(exporting),
                        button("Import", [this] { importLineList(); }).named("btExportImport").enabledWhen(exporting)}},
                Page{"Import Instellingen",
                     Across{field("Importbestand", m_imports.file).named("txtImportFile").enabledWhen(importing),
                            button("...", [this] { chooseImportFile(); }).named("btImportFile").enabledWhen(importing)},
                     choice("Type", m_importKind, kinds()).named("cboImportType").enabledWhen(importing),
                     check("Doelbestand leeg zetten", m_imports.emptyFirst)
                         .named("chkEmptyFirst")
                         .enabledWhen(importing),
                     field("Seperator", m_imports.separator).named("txtImportSeparator").enabledWhen(importing),
                     button("Uitvoeren na inlezen bestand", [this] { editScript(importScriptPath(m_imports.table)); })
                         .named("btImportScript")
                         .enabledWhen(importing),
                     check("Standaard voorstellen bij 'Importeren'", m_imports.proposed)
                         .named("chkImportProposed")
                         .enabledWhen(importing)
                         .visibleWhen([this] { return !m_weegfilter; })},
                Page{"Importeren",
                     grid(m_importLines, {column(&Expimp::ei_comment).width(30), column(&Expimp::ei_field).width(20),
                                          column(&Expimp::ei_from), column(&Expimp::ei_to)})
                         .onChosen([this] { editImportLine(false); })
                         .named("lstImport")
                         .enabledWhen(importing)
                         .as(m_importGrid),
                     Buttons{button("Toevoegen", [this] { editImportLine(true); })
                                 .named("btImportAdd")
                                 .enabledWhen(importing),
                             button("Verwijderen", [this] { removeLine(m_importLines, m_importGrid); })
                                 .named("btImportRemove")
                                 .enabledWhen(importing)}},
                Page{"XML - difinitie", memo("Header", m_exports.xmlHeader).named("edtHeader").enabledWhen([this] {
                         // 5 is the place of XML in `kinds`; the two templates can be edited for
                         // that export kind only.
                         return m_exportKind == 5;
                     }),
                     memo("Detail", m_exports.xmlDetail).named("edtDetail").enabledWhen([this] {
                         return m_exportKind == 5;
                     })}},
            Buttons{button("Bewaren", [this] { store(); }).named("btSave").primary(), cancelButton()}};
    }

    // The caller steers the form by position: 1 is the table, 2 to 4 the key reference, key index
    // and counter, 5 the definition's name, 6 to 8 the switches, and 9 to 11 the description, kind
    // and file of the export. The load must come first, since the later parameters overwrite what
    // it brought.
    bool initvar() override
    {
        fillStandardDefinition();
        const QString table = parameter(1).toString().trimmed();
        const QString name = parameter(5).isEmpty() ? QString(standardDefinition) : parameter(5).toString();
        Definition definition = loadDefinition(table, name);
        m_exports = definition.exports;
        m_imports = definition.imports;
        m_exportKind = int(m_exports.kind);
        m_importKind = int(m_imports.kind);
        // These three come from the caller each time, also when empty, and replace what was
        // loaded; saving then stores them with the definition.
        m_imports.keyReference = parameter(2).toString().trimmed();
        m_imports.keyIndex = parameter(3).toString().trimmed();
        m_imports.counter = parameter(4).toString().trimmed();
        // What the weighing filters add: which sides may be edited, and what a new definition starts with.
        const auto flag = [this](int number, bool otherwise) {
            // A parameter counts only when it is a real logical value. A missing one, or one of
            // another type, gives the default, so an ordinary call can edit both directions.
            return parameter(number).type() == ValueType::Logical ? parameter(number).logical() : otherwise;
        };
        m_allowImport = flag(6, true);
        m_allowExport = flag(7, true);
        m_weegfilter = flag(8, false);
        // From here on a parameter that is filled in wins over the loaded value, and an empty one
        // leaves it alone.
        if (!parameter(9).isEmpty())
            m_exports.description = parameter(9).toString().trimmed();
        if (!parameter(10).isEmpty())
            m_exports.kind = static_cast<FileKind>(parameter(10).integer());
        if (!parameter(11).isEmpty())
            m_exports.file = parameter(11).toString().trimmed();
        // Taken again because parameter 10 may just have replaced the kind. Without this the
        // choice would show the loaded kind, and `store` would write that one back.
        m_exportKind = int(m_exports.kind);
        for (const ExportLine& line : m_exports.lines) {
            Expimp row;
            row.ei_comment = line.description;
            // The row gets the effective expression and not the raw one, so the user sees what is
            // really used. Saving stores that text as the line's own expression.
            row.ei_expr = line.effectiveExpression();
            row.ei_from = line.from;
            row.ei_to = line.to;
            row.ei_fieldtype = line.columnType;
            row.ei_fieldlen = line.width;
            row.ei_fielddec = line.decimals;
            m_exportLines.push_back(row);
        }
        for (const ImportLine& line : m_imports.lines) {
            Expimp row;
            row.ei_comment = line.description;
            row.ei_field = line.field;
            row.ei_from = line.from;
            row.ei_to = line.to;
            row.ei_expr = line.expression;
            row.ei_veldnaam = line.sourceColumn;
            m_importLines.push_back(row);
        }
        // The standard definition's name is the program's own word, and so speaks the user's language.
        const QString shownName = m_exports.name == standardDefinition ? translated("STANDAARD") : m_exports.name;
        // For the standard definition of table "KLPX" the title ends in "[klpx - STANDAARD]", in
        // so far as that word is not translated.
        setTitle(QString("%1  [%2 - %3]").arg(oldcaption(), m_exports.table.toLower(), shownName));
        return true;
    }

    void chooseExportFile()
    {
        // Only a folder is asked for, starting from that of the present file. The file's name is
        // made below, so a name typed earlier is lost once a folder is chosen.
        const QString folder = chooseFolder(QFileInfo(m_exports.file).absolutePath());
        if (folder.isEmpty())
            return;
        // The description gives the name, made fit for a file system. With kind 2, the description
        // "Klanten" gives "Klanten.csv" in the chosen folder; an empty one gives "export.csv".
        // Choosing another kind later does not change the extension.
        QString name = safeFileName(m_exports.description.trimmed());
        if (name.isEmpty())
            name = "export";
        m_exports.file = QDir(folder).filePath(name + extensionOf(m_exportKind));
    }

    void chooseImportFile()
    {
        const QString file = chooseFile(translated("Kies een importbestand"), "*");
        if (!file.isEmpty())
            m_imports.file = file;
    }

    // Adds a line or edits the current one, in both cases through a local copy that goes back into
    // the list only after OK. Editing without a current row does nothing.
    void editExportLine(bool adding)
    {
        Expimp line;
        if (adding) {
            // A new line starts as text of 10 wide, the same as the lines that `importLineList`
            // reads.
            line.ei_fieldtype = "C";
            line.ei_fieldlen = 10;
        } else if (m_exportGrid->hasRow()) {
            line = m_exportLines[m_exportGrid->currentIndex()];
        } else {
            return;
        }
        tmqimportexportdetails dialog(line, m_exportKind, m_exports.table);
        if (!runModal(dialog))
            return;
        if (adding) {
            m_exportLines.push_back(line);
            // The grid must first learn of the new row before that row can be made the current
            // one.
            m_exportGrid->refreshgrid();
            m_exportGrid->setCurrentIndex(int(m_exportLines.size()) - 1);
        } else {
            // The index is asked for again after the dialog; it still points at the same line,
            // because the modal dialog keeps the user from the grid.
            m_exportLines[m_exportGrid->currentIndex()] = line;
        }
    }

    // Works as `editExportLine` does, except that a new line starts with the record's own defaults
    // and the current row is not moved to it.
    void editImportLine(bool adding)
    {
        Expimp line;
        if (!adding && !m_importGrid->hasRow())
            return;
        if (!adding)
            line = m_importLines[m_importGrid->currentIndex()];
        tmqimportdetails dialog(line, m_importKind, m_imports.table);
        if (!runModal(dialog))
            return;
        if (adding) {
            m_importLines.push_back(line);
            m_importGrid->refreshgrid();
        } else {
            m_importLines[m_importGrid->currentIndex()] = line;
        }
    }

    void removeLine(std::vector<Expimp>& lines, tmqbrowse* grid)
    {
        // Without a current row there is no valid position to erase, and the list stays as it is.
        if (grid->hasRow())
            lines.erase(lines.begin() + grid->currentIndex());
        grid->refreshgrid();
    }

    void shift(int places)
    {
        // The guard below stops at both ends. With three lines, moving the last one down gives
        // `to` 3, equal to the size, and moving the first one up gives -1; an index below 0 stops
        // it as well.
        const int from = m_exportGrid->currentIndex(), to = from + places;
        if (from < 0 || to < 0 || to >= std::ssize(m_exportLines))
            return;
        moveLine(from, to);
        m_exportGrid->refreshgrid();
        // The selection follows the line, so pressing the button again moves the same line
        // further.
        m_exportGrid->setCurrentIndex(to);
    }

    /// Puts an export line in another place; the lines between move up or down by one.
    void moveLine(int from, int to)
    {
        // Both indexes must be existing rows, as nothing is checked here. From A B C D, moving 0
        // to 2 gives B C A D, and moving 3 to 1 gives A D B C. Equal indexes rotate nothing.
        const auto line = m_exportLines.begin();
        if (from < to)
            std::rotate(line + from, line + from + 1, line + to + 1);
        else
            std::rotate(line + to, line + from, line + from + 1);
    }

    void importLineList()
    {
        if (!confirm(translated("Alle gedefineerde velden worden verwijderd, bent u zeker ?")))
            return;
        const QString file = chooseFile(translated("Importbestand menudefinities"), "*.txt");
        if (file.isEmpty())
            return;
        // Reads into a separate list first, so that a file that cannot be read leaves the present
        // lines untouched.
        std::vector<ExportLine> lines;
        try {
            lines = readExportLineList(file);
        } catch (const FileError&) {
            inform(translated("Kan importbestand niet openen : %1").arg(QDir::toNativeSeparators(file)),
                   MessageKind::Warning);
            return;
        }
        // Replaces all lines, as the question announced, but in the form alone: leaving with
        // Cancel still keeps the stored definition.
        m_exportLines.clear();
        for (const ExportLine& line : lines) {
            Expimp row;
            row.ei_comment = line.description;
            row.ei_expr = line.expression;
            row.ei_from = line.from;
            row.ei_to = line.to;
            row.ei_fieldtype = "C";
            row.ei_fieldlen = 10;
            m_exportLines.push_back(row);
        }
        m_exportGrid->refreshgrid();
    }

    // Turns the rows back into lines and saves both directions in one go. A direction without
    // lines may go without a kind, so an export can be saved while the import is not set up.
    void store()
    {
        // The runs cannot tell how to write or read lines without a kind.
        if ((!m_exportLines.empty() && m_exportKind == 0) || (!m_importLines.empty() && m_importKind == 0)) {
            inform(translated("Kies het type van het bestand"), MessageKind::Warning);
            return;
        }
        m_exports.kind = static_cast<FileKind>(m_exportKind);
        m_imports.kind = static_cast<FileKind>(m_importKind);
        // The loaded lines are still in here; without clearing, each save would add the rows
        // behind them and double the list.
        m_exports.lines.clear();
        for (const Expimp& row : m_exportLines)
            m_exports.lines.push_back({.description = row.ei_comment,
                                       .expression = row.ei_expr,
                                       .from = row.ei_from,
                                       .to = row.ei_to,
                                       .columnType = row.ei_fieldtype,
                                       .width = row.ei_fieldlen,
                                       .decimals = row.ei_fielddec});
        m_imports.lines.clear();
        for (const Expimp& row : m_importLines)
            m_imports.lines.push_back({.description = row.ei_comment,
                                       .field = row.ei_field,
                                       .from = row.ei_from,
                                       .to = row.ei_to,
                                       .expression = row.ei_expr,
                                       .sourceColumn = row.ei_veldnaam});
        // The form closes only after this returns. When saving throws, `accept` is not reached and
        // the form is not reported as accepted.
        saveDefinition({m_exports, m_imports});
        accept();
    }
};

} // namespace

void registerImportExport()
{
    // The values line up with parameters 1 to 5 in `initvar`: table, key reference, key index,
    // counter and definition name. Their order must follow the numbers used there.
    registerForm<tmqimportexport>(forms::tmqimportexport, {"klpx", "m.kl_cod", "code", "KLT", "STANDAARD"});
    // Registered because `chooseVariable` opens it by name. The two line dialogs are not, since
    // they need a reference to a line and are constructed directly.
    registerForm<tmqimportexportweegvar>(forms::tmqimportexportweegvar);
}

} // namespace quendral
