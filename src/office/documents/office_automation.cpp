/*
 * Shows the letters of a data source by document type, keeps their files and rows together, and
 * merges them with records that the subclass gives. The selection fields choose what is shown out
 * of m_lists, a copy of the lists in the data source's folder. Edits to the rows go through
 * change(), which alters the lists on disk and then reloads that copy and the form. Where a
 * command also touches a document's file, it does so before the row, so that a failing file
 * operation leaves the lists alone. document_open() writes the records to a held table and passes
 * its path to the merge in a job.
 */
#include "office/documents/office_automation.h"
#include "office/documents/merge_source.h"

#include "lib/appl/appl.h"
#include "lib/files/files.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/prompts.h"
#include "lib/translation/translation.h"
#include "office/form_names.h"
#include "platform/base/background.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/io/formats/dbf.h"
#include "ui/form/keys.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRegularExpression>

namespace quendral {
namespace {

/// Stands in for the width of the strip of advanced controls.
constexpr int advancedWidth = 100;

// Gives back nothing, so that a void handler can report and stop in one statement: return
// showError(...).
void showError(const QString& text)
{
    Dsp_Message(text, MessageKind::Error);
}

} // namespace

tmqofficeautomation::tmqofficeautomation(QString caption)
    : tmqform(std::move(caption),
              {.windowing = {.modal = true, .borderstyle_sizeable = true, .preferredSize = {820, 520}}})
{
}

// Depends on the current selection: the same call gives another folder once sel_datasource
// changes. Code that needs the folder therefore asks for it again instead of keeping it.
QString tmqofficeautomation::get_automation_document_datasource_path() const
{
    return QDir(get_automation_document_path()).filePath(sel_datasource);
}

// Besides building the controls, this reads the parameters and lets the subclass fill
// tDatasources, which the list, the pages and later initvar() use. initvar_user() comes after both
// parameters are stored, so that a subclass can use or replace them.
Layout tmqofficeautomation::layout()
{
    input_record_code = parameter(1).isNull() ? QString() : parameter(1).toString();
    automation_archief_path = parameter(2).isNull() ? QString() : parameter(2).toString().trimmed();
    initvar_user();
    Choices sources;
    for (const DataSource& source : tDatasources)
        sources.push_back({Value(source.key), source.caption});
    // One page per data source, kept in m_sourcePages under the same key that the list box puts in
    // sel_datasource. That shared key is how chooseDataSource() finds the page to show.
    Pages pages;
    for (const DataSource& source : tDatasources)
        pages.add(Page(source.caption, selection(source.key)).as(m_sourcePages[source.key]));
    // The list of data sources switches the pages, so they need no tabs of their own.
    pages.withoutTabs().named("pgfSelection");

    // The choices are built by a function and not once, because m_lists is replaced at each
    // reload.
    const auto types = [this] {
        QStringList shown;
        for (const QString& type : m_lists.types)
            shown << type;
        return Choices(shown.begin(), shown.end());
    };
    // The choice holds the document's code while the user sees the file name without its
    // extension, so sel_document is always compared with codes. With no type selected the list
    // stays empty.
    const auto documents = [this] {
        Choices shown;
        if (!sel_documenttype.isEmpty())
            for (const OfficeDocument& each : m_lists.documents)
                if (each.documentType == sel_documenttype)
                    shown.push_back({Value(each.code), QFileInfo(each.fileName()).completeBaseName()});
        return shown;
    };
    // The buttons of the last column share this: a caption, a fixed name and no stop for the Tab
    // key.
    const auto action = [this](const QString& caption, const QString& name, Action act) -> tmqbutton& {
        return button(caption, std::move(act)).named(name).tabStop(false);
    };
    return Columns{
        Column{listBox("Gegevensbron", sel_datasource, sources).named("lstDatasources").changed([this] {
                   chooseDataSource();
                   return true;
               }),
               pages},
        Column{
            listBox("Documenttype", sel_documenttype, types).named("lstTypes").changed([this] { documents_read(); }),
            Buttons{
                button("+", [this] { addType(); }).named("btAddType").toolTip("Documenttype").tabStop(false).compact()},
            listBox("Documenten", sel_document, documents).named("lstDocuments").onChosen([this] {
                editProperties();
            })},
        Column{action("Nieuwe brief", "btNew", [this] { newDocument(); }).toolTip("Document toevoegen"),
               action("Importeer brief", "btImport", [this] { importDocument(); }),
               action("Kopieer brief", "btCopy", [this] { copyDocument(); }),
               action("Verwijder brief", "btDelete", [this] { deleteDocument(); }),
               action("Wijzig brief", "btEdit", [this] { document_open(DocumentMode::Edit, false); }),
               action("Aanmaken", "btCreate", [this] { document_open(DocumentMode::Create, false); }),
               action("Print", "btPrint", [this] { document_open(DocumentMode::Print, false); }),
               action("Print + C", "btPrintCopy", [this] { document_open(DocumentMode::Print, true); }),
               action("Afsluiten", "btClose", [this] { nvexit(); })},
        Column{shown("Documentmap",
                     [this] { return Value(QDir::toNativeSeparators(get_automation_document_datasource_path())); })
                   .named("txtDocumentFolder"),
               shown("Archiefmap", [this] { return Value(QDir::toNativeSeparators(get_automation_archief_path())); })
                   .named("txtArchiveFolder")}
            .visibleWhen([this] { return show_advanced_options; })
            .named("grpAdvanced")};
}

// Checks what the subclass has to supply and makes the first selection; false means that a
// required part is missing and the user has been told. The order matters: documents_read() needs
// both the selected data source and the document path, as together they make the folder it reads.
bool tmqofficeautomation::initvar()
{
    if (tDatasources.empty() || tDatasources.front().caption.isEmpty()) {
        Dsp_Message(translated("tDatasources niet ingevuld"), MessageKind::Information);
        return false;
    }
    sel_datasource = tDatasources.front().key;
    if (automation_code.trimmed().isEmpty()) {
        Dsp_Message(translated("Automation code niet ingevuld"), MessageKind::Information);
        return false;
    }
    // A code KLANT gives @Office/KLANT under the program folder; the folders of the data sources
    // come below it, named by their keys.
    const QString root = QDir(programFolder()).absoluteFilePath("@Office");
    automation_document_path = CreateDir(QDir(root).filePath(automation_code.trimmed()));
    if (get_automation_archief_path().isEmpty()) {
        showError(translated("Geen archief path meegegeven"));
        return false;
    }
    documents_read();
    return true;
}

// F9 without modifiers shows or hides the strip with the two folders; other keys go to the base
// form.
bool tmqofficeautomation::keyPressed(const QKeyEvent& key)
{
    if (key.key() != Qt::Key_F9 || key.modifiers() != Qt::NoModifier)
        return tmqform::keyPressed(key);
    show_advanced_options = !show_advanced_options;
    refreshform();
    // The window grows by the same width that it loses at the next press, 820 to 920 and back to
    // 820, so repeated presses do not make it creep.
    if (QWidget* outer = outerWindow())
        outer->resize(outer->width() + (show_advanced_options ? advancedWidth : -advancedWidth), outer->height());
    return true;
}

// Clearing the type makes documents_read() fall back to the first type of the new data source,
// even when the old type exists there too.
void tmqofficeautomation::chooseDataSource()
{
    m_sourcePages[sel_datasource].show();
    sel_documenttype.clear();
    documents_read();
}

// Brings the selection in line with what is on disk. m_lists is replaced here, so no pointer from
// m_lists.find() may be kept across a call.
void tmqofficeautomation::documents_read()
{
    startFromShippedLetters();
    m_lists = readDocumentLists(get_automation_document_datasource_path());
    // A type that is gone gives way to the first one; value(0) yields an empty string when there
    // are no types, and then no documents are shown.
    if (!m_lists.hasType(sel_documenttype))
        sel_documenttype = m_lists.types.value(0);
    // The document must exist and belong to the selected type. If BRIEF is selected and the
    // document has another type, its code is cleared, or the buttons would act on a letter that
    // the list does not show.
    if (const OfficeDocument* current = m_lists.find(sel_document);
        !current || current->documentType != sel_documenttype)
        sel_document.clear();
    refreshform();
}

// The existence of the folder is the only mark that this was done. A user who deletes all letters
// but leaves the folder does not get them back.
void tmqofficeautomation::startFromShippedLetters() const
{
    const QString folder = get_automation_document_datasource_path();
    if (QFileInfo::exists(folder))
        return;
    // Made before looking for letters, so that a data source without shipped letters still has a
    // folder.
    makeFolder(folder);
    const QStringList letters =
        filesIn(shippedData("letters/" + automation_code.trimmed() + '/' + sel_datasource), "*.doc");
    if (letters.isEmpty())
        return;
    // The copying happens inside the edit of the lists, each file before its row. A shipped
    // Welkom.doc becomes a row named Welkom with a new code, one copy and type BRIEF.
    changeDocumentLists(folder, [&](DocumentLists& lists) {
        lists.types << "BRIEF";
        for (const QString& letter : letters) {
            replaceFile(QDir(folder).filePath(QFileInfo(letter).fileName()), readFile(letter));
            lists.documents.push_back({newDocumentCode(), QFileInfo(letter).completeBaseName(), 1, "BRIEF"});
        }
    });
}

// The edit gets the lists that changeDocumentLists() passes, not m_lists, so it must look rows up
// there by code. The reload afterwards can clear sel_document, so a caller that wants a certain
// row selected sets it after this call.
void tmqofficeautomation::change(const std::function<void(DocumentLists&)>& edit)
{
    changeDocumentLists(get_automation_document_datasource_path(), edit);
    documents_read();
}

QString tmqofficeautomation::documentPath(const OfficeDocument& document) const
{
    return QDir(get_automation_document_datasource_path()).filePath(document.fileName());
}

// An empty result means no document, and then the record is left untouched. The row is copied
// because a reload replaces the list that it came from.
QString tmqofficeautomation::document_selected(OfficeDocument& record) const
{
    const OfficeDocument* found = m_lists.find(sel_document);
    if (!found || sel_document.isEmpty())
        return {};
    record = *found;
    return documentPath(*found);
}

// Types are kept in capitals, so "brief" and "BRIEF" count as one. The length is checked after
// trimming: 20 characters pass, 21 do not.
void tmqofficeautomation::addType()
{
    const QString typed = tmqInputBox(translated("Type"), translated("Documenttype")).trimmed();
    if (typed.isEmpty())
        return;
    if (typed.size() > 20)
        return showError(translated("Documenttype mag niet langer zijn dan 20 karakters"));
    const QString type = typed.toUpper();
    // The edit only notes that the type exists; the message waits until the lists are no longer
    // being changed.
    bool exists = false;
    change([&](DocumentLists& lists) {
        if (!(exists = lists.hasType(type)))
            lists.types << type;
    });
    if (exists)
        return showError(translated("Documenttype bestaat reeds"));
    // The reload inside change() still ran with the old type. This second one selects the new type
    // and drops the document of the old.
    sel_documenttype = type;
    documents_read();
}

void tmqofficeautomation::newDocument()
{
    if (sel_documenttype.isEmpty())
        return showError(translated("Selecteer eerste een documenttype"));
    if (!WordProcessor::isInstalled())
        return showError(translated("MS Word niet geinstalleerd op uw pc"));
    // The fields are the code, the file name, the number of copies and the type. The name is
    // empty, and the dialog refuses to be accepted until one is typed.
    OfficeDocument row{newDocumentCode(), {}, 1, sel_documenttype};
    tmqofficeautomation_file_properties dialog(row);
    if (!runModal(dialog) || dialog.iscanceled)
        return;
    // Worked out after the dialog, since the user chooses the name there.
    const QString target = documentPath(row);
    if (QFileInfo::exists(target))
        return showError(translated("Dit bestand bestaat reeds"));
    // Starting the word processor takes seconds, hence the background. The row follows the file,
    // so that the list does not name a document that was never made.
    awaitInBackground([&] { WordProcessor().newDocument(target); });
    change([&](DocumentLists& lists) { lists.documents.push_back(row); });
    sel_document = row.code;
    refreshform();
}

void tmqofficeautomation::importDocument()
{
    const QString chosen = xGetFile({}, "Word;*.doc");
    if (chosen.isEmpty() || !QFileInfo::exists(chosen))
        return;
    OfficeDocument row{newDocumentCode(), QFileInfo(chosen).fileName(), 1, sel_documenttype};
    tmqofficeautomation_file_properties dialog(row);
    if (!runModal(dialog) || dialog.iscanceled)
        return;
    // The target follows the name as edited in the dialog, not that of the chosen file, and only
    // this name is checked for an existing document.
    const QString target = documentPath(row);
    if (QFileInfo::exists(target) &&
        !confirm(translated("Het document %1 bestaat reeds. Wenst u het te vervangen ?").arg(row.fileName())))
        return;
    try {
        replaceFile(target, readFile(chosen));
    } catch (const Error& error) {
        return showError(translated("Probleem tijdens kopieren document : ") + "\r\n" + errorText(error));
    }
    change([&](DocumentLists& lists) { lists.documents.push_back(row); });
}

void tmqofficeautomation::copyDocument()
{
    OfficeDocument row;
    const QString source = document_selected(row);
    if (source.isEmpty())
        return showError(translated("Document niet gevonden"));
    // The copy needs its own code, because rows are found, edited and deleted by code.
    row.code = newDocumentCode();
    row.bestand = "Kopie " + row.bestand;
    tmqofficeautomation_file_properties dialog(row);
    if (!runModal(dialog) || dialog.iscanceled)
        return;
    // The user can type another code in the dialog. This checks the rows loaded in the form; the
    // edit below checks again in the lists as they are on disk, where another workstation may have
    // added one.
    if (m_lists.find(row.code))
        return showError(translated("Documentcode bestaat reeds"));
    try {
        replaceFile(documentPath(row), readFile(source));
    } catch (const Error& error) {
        // The comma with void() makes the returned expression void, whatever Dsp_Message returns.
        return Dsp_Message(errorText(error), MessageKind::Information), void();
    }
    change([&](DocumentLists& lists) {
        if (lists.find(row.code))
            throw Error(translated("Documentcode bestaat reeds"));
        lists.documents.push_back(row);
    });
}

void tmqofficeautomation::deleteDocument()
{
    OfficeDocument row;
    const QString path = document_selected(row);
    if (path.isEmpty())
        return showError(translated("Document niet gevonden"));
    if (!confirm(translated("Wenst u zeker het document <") + row.bestand +
                 translated("> definitief te verwijderen ?")))
        return;
    // The row goes only after the file is gone. When removal fails, the row stays and the lists
    // are read again, so that the form shows the present state.
    if (!QFile::remove(path)) {
        showError(errorText(FileError(path, QFileInfo::exists(path) ? "Het document kan niet verwijderd worden"
                                                                    : "Het document bestaat niet")));
        return documents_read();
    }
    change([&](DocumentLists& lists) {
        std::erase_if(lists.documents, [&](const OfficeDocument& each) { return each.code == row.code; });
    });
}

void tmqofficeautomation::editProperties()
{
    OfficeDocument row;
    if (document_selected(row).isEmpty())
        return;
    // Kept from before the dialog, which can change row.code; the row on disk is still found under
    // the old code.
    const QString code = row.code;
    tmqofficeautomation_file_properties dialog(row);
    if (!runModal(dialog) || dialog.iscanceled)
        return;
    change([&](DocumentLists& lists) {
        for (OfficeDocument& each : lists.documents)
            if (each.code == code)
                each = row;
    });
    // After a change of code the reload found nothing under the old one and cleared the selection,
    // so the new code is set here.
    sel_document = row.code;
    refreshform();
}

// The hold is a member and not a local, so the table stays reserved after document_open() returns,
// until the next merge or the end of this form.
QString tmqofficeautomation::dataSourceFile()
{
    return mergeSourceFile(m_dataSource);
}

// Runs in a fixed order: find the document, ask for name and options, write the records, start the
// merge, log the result. Leaving at a question therefore happens before any table is written.
void tmqofficeautomation::document_open(DocumentMode mode, bool keepCopy)
{
    OfficeDocument row;
    const QString main = document_selected(row);
    if (main.isEmpty())
        return Dsp_Message(translated("Document niet gevonden"), MessageKind::Information), void();
    int copies = row.copiesToPrint();
    QString merged, remark;
    // Only a merge that leaves a document asks for a name and options. Plain printing uses the
    // copies of the row and leaves merged empty, so nothing is logged for it.
    if (mode == DocumentMode::Create || keepCopy) {
        const QString name = select_merge_name(sel_datasource, row);
        if (name.trimmed().isEmpty())
            return showError(translated("Geen naam voor het nieuwe document"));
        // Only the last part of the path is cleaned, as the colon of a drive letter must stay. The
        // name Brief 10:30 becomes Brief 1030 before safeFileName() and the extension.
        const QFileInfo given(name);
        // What a file name cannot hold on any workstation is left out, as the colon of a time of day.
        const QString cleaned = given.fileName().remove(QRegularExpression(R"([:*?"<>|])"));
        merged = QDir(given.absolutePath()).filePath(safeFileName(cleaned) + ".doc");
        tmqofficeautomation_merge_options options(copies, {});
        if (!runModal(options) || options.iscanceled)
            return;
        copies = options.copies;
        remark = options.remark;
        // Replaces what the clipboard held, also when the remark is empty.
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setText(remark);
    }
    MergeJob job;
    job.mainDocument = main;
    // The mode is passed on by its number, so the values of DocumentMode and MergeAction must stay
    // in step.
    job.action = MergeAction(int(mode));
    job.printCopies = copies;
    job.mergeDoc = merged;
    // Editing opens the main document itself and needs no records, so no table is held or written
    // for it.
    if (mode != DocumentMode::Edit) {
        const MergeRecords records = select_data(sel_datasource);
        job.dataSource = dataSourceFile();
        DbfWriter table(job.dataSource, records.fields);
        for (const std::vector<Value>& each : records.rows)
            table.addRow(each);
        // The table must be complete before the merge is given its path.
        table.finish();
    }
    m_merge.start(job);
    // Only a document that the merge made is logged.
    if (!merged.isEmpty() && QFileInfo::exists(merged))
        document_log(sel_datasource, merged, mode, remark);
}

// In the initialisers the names in brackets are the parameters, not the members. In the body,
// remark would mean the parameter that has already been moved from.
tmqofficeautomation_merge_options::tmqofficeautomation_merge_options(int copies, QString remark)
    : tmqform("Opties samenvoegen", {.windowing = {.modal = true}}), copies(copies), remark(std::move(remark))
{
    rename(forms::tmqofficeautomation_merge_options);
}

Layout tmqofficeautomation_merge_options::layout()
{
    // The controls write straight into the members, also when the user then cancels, so a caller
    // must look at iscanceled before using them.
    return Column{spinner("Aantal copies", copies, 0, 99).named("spnCopies"),
                  field("Opmerking", remark).named("txtOpmerking").width(40).as(m_remark),
                  okCancel([] { return true; },
                           [this] {
                               iscanceled = true;
                               return true;
                           })};
}

// Edits a copy and holds a reference to the caller's row, which must outlive the dialog.
tmqofficeautomation_file_properties::tmqofficeautomation_file_properties(OfficeDocument& record)
    : tmqform("Document gegevens", {.windowing = {.modal = true}}), m_record(record), m_edited(record)
{
    rename(forms::tmqofficeautomation_file_properties);
}

// m_remark is set while the layout is built, so the focus can be given only once the form is
// shown.
void tmqofficeautomation_merge_options::presented()
{
    m_remark->setFocus();
}

Layout tmqofficeautomation_file_properties::layout()
{
    return Column{field("Code", m_edited.code).named("txtDocumentCode").maxLength(20).upper(),
                  field("Document", m_edited.bestand).named("txtBestand").maxLength(200).width(40),
                  spinner("# Copies", m_edited.copies, 0, 99).named("spnCopies"),
                  okCancel(
                      [this] {
                          // A name of only spaces is refused too. The caller's row is written only
                          // past this check, so cancelling leaves it as it was.
                          if (m_edited.bestand.trimmed().isEmpty()) {
                              Dsp_Message(KiesTaal("Office.Kies eerst een bestandsnaam"), MessageKind::Information);
                              return false;
                          }
                          m_record = m_edited;
                          return true;
                      },
                      [this] {
                          iscanceled = true;
                          return true;
                      })};
}

} // namespace quendral
