/*
 * Keeps the letter definitions of a form, its Autodocs rows, in step with the Word files they
 * name. A row stores the file name without extension; the .doc itself lies in a folder under
 * word_path called '#' plus the data source. Import and copy ask for input, check it, write the
 * file and insert the row last, whereas a new document gets its row before its file. They end in
 * loaddocs(), so that the form shows what is stored. word_path is joined to folder names without a
 * separator, so it must already end in one.
 */
#include "office/letters/letter_form.h"

#include "lib/appl/appl.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/progress.h"
#include "lib/interaction/prompts.h"
#include "lib/numbering/counters.h"
#include "lib/translation/translation.h"
#include "office/letters/ask_file.h"
#include "office/letters/export_fields.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/db/data.h"
#include "schema/expdfh.h"

#include <QDir>
#include <QFileInfo>

namespace quendral {

// Maintenance of the document definitions: data sources, new, imported, copied and renamed letters, templates.

namespace {

/// Whether a name can be a folder or file name as it stands: no path and no characters that a file system refuses.
bool plainName(const QString& name)
{
    static const QString refused = R"(/\:*?"<>|)";
    // The trimmed() test refuses spaces at either end. An empty name passes, so the callers test
    // for that before they come here.
    return name.trimmed() == name && name != "." && name != ".." &&
           std::ranges::none_of(name, [](QChar c) { return refused.contains(c) || c.unicode() < 32; });
}

} // namespace

// Brings the local templates up to date with the central folder. Templates that exist only locally
// are left alone, since the loop walks the central files.
void tmqbrievenword::refreshTemplates()
{
    if (appl.template_path_melkorp.isEmpty() || appl.template_path_word.isEmpty())
        return;
    const QString central = resolvePath(appl.template_path_melkorp, appl.progdir);
    const QString local = resolvePath(appl.template_path_word, appl.progdir);
    makeFolder(local);
    for (const QString& source : filesIn(central, "*.dot")) {
        const QString name = QFileInfo(source).fileName().toLower();
        // Normal.dot is Word's own global template and holds the user's settings, so the central
        // one must not replace it.
        if (name == "normal.dot")
            continue;
        const QFileInfo from(source), to(QDir(local).filePath(name));
        // Size and calendar day decide, not the time: two files of equal size dated 9:00 and 17:00
        // on the same day count as the same.
        if (to.exists() && to.size() == from.size() && to.lastModified().date() == from.lastModified().date())
            continue;
        // A template in use stays as it is.
        if (to.exists() && !isFreeToWrite(to.filePath()))
            continue;
        QFile::remove(to.filePath());
        copyForOwnerAndGroup(source, to.filePath());
    }
}

// Gives an empty string when there is no list control, no current row or a row outside m_sources;
// import and new document stop on that. The list must show m_sources in the same order, because
// the row number is used as the index.
QString tmqbrievenword::selectedSource() const
{
    const int row = m_sourceList ? m_sourceList->currentIndex() : -1;
    return row >= 0 && row < int(m_sources.size()) ? m_sources[size_t(row)] : QString();
}

void tmqbrievenword::newDataSource()
{
    const QString name =
        tmqInputBox(translated("Definitie gegevens Word automatisatie"), translated("Naam gegevensbron")).trimmed();
    // At most 29 characters are taken. The comma with void() lets the message and the return from
    // a void method stand in one statement.
    if (name.isEmpty() || name.size() >= 30)
        return Dsp_Message(translated("Naam gegevens mag niet leeg zijn en moet korter zijn dan 30 karakters"),
                           MessageKind::Information),
               void();
    // The name becomes a folder of the form's documents.
    if (!plainName(name))
        return Dsp_Message(translated("Naam gegevens mag geen van deze tekens bevatten : ") + R"(/ \ : * ? " < > |)",
                           MessageKind::Information),
               void();
    editDataSource(name);
    loadDataSources();
    // The editor returns no result here, so the database tells whether the source was stored. If
    // it was not, no folder is made.
    if (!exists(Expdfh::code, formname, name))
        return loaddocs();
    makeFolder(word_path + '#' + name);
    // The position is looked up after loadDataSources(), as the new name may land anywhere in the
    // reloaded list.
    const auto added = std::ranges::find(m_sources, name);
    if (m_sourceList && added != m_sources.end())
        m_sourceList->setCurrentIndex(int(added - m_sources.begin()));
    loaddocs(name);
}

QStringList tmqbrievenword::mergeColumns() const
{
    // The record's own tables first, then those of the list types.
    const size_t lists = std::min(listTypes().size(), tExpTables.size());
    QStringList columns;
    const auto add = [&](size_t from, size_t to) {
        for (size_t at = from; at < to; ++at)
            for (const Field& field : tExpTables[at].record->table().fields())
                columns << '.' + field.name.toLower();
    };
    add(lists, tExpTables.size());
    add(0, lists);
    return columns;
}

void tmqbrievenword::editDataSource(const QString& dataSource)
{
    runExportFields(formname, dataSource, mergeColumns());
    loaddocs();
}

/// The code typed for a new definition, in upper case; empty after saying why it cannot be taken.
QString tmqbrievenword::askNewCode(const QString& title)
{
    // Trimmed and put in upper case before the checks, so that the length and the duplicate test
    // see the code exactly as it will be stored. Empty input ends without a message.
    const QString code = tmqInputBox(title, translated("Document code")).trimmed().toUpper();
    if (code.isEmpty())
        return {};
    if (code.size() > 20)
        return Dsp_Message(translated("Documentcode mag maximum 20 karakters zijn"), MessageKind::Information),
               QString();
    if (exists(Autodocs::code, code))
        return Dsp_Message(translated("Documentcode bestaat reeds"), MessageKind::Information), QString();
    return code;
}

void tmqbrievenword::importDocument()
{
    const QString source = selectedSource();
    if (source.isEmpty())
        return;
    const QString chosen = chooseFile(translated("Word document"), "Word document;*.doc", "Importeren");
    if (chosen.isEmpty())
        return;
    const QString code = askNewCode(translated("Importeer document"));
    // The file is looked for after the code prompt, since it can disappear while that prompt is
    // open.
    if (code.isEmpty() || !QFileInfo::exists(chosen))
        return;
    const QString folder = word_path + '#' + source;
    const QString target = QDir(folder).filePath(QFileInfo(chosen).fileName());
    Autodocs definition;
    definition.ad_code = code;
    definition.ad_form = formname;
    definition.ad_listnaam = source;
    // Drops the four characters of ".doc": "Offerte.doc" is stored as "Offerte".
    definition.ad_file = QFileInfo(chosen).fileName().chopped(4);
    // The chosen file may already lie in the folder of the data source. It must not reach the copy
    // below, where removing the target would delete the very file to be copied. Only a row is
    // added then, and only if no definition of this source names the file yet.
    if (QFileInfo(target).absoluteFilePath().compare(QFileInfo(chosen).absoluteFilePath(), Qt::CaseInsensitive) == 0) {
        const bool known =
            std::ranges::any_of(Cursor(Autodocs::form).range(Key(formname, source)).all(), [&](const Autodocs& row) {
                return row.ad_file.compare(definition.ad_file, Qt::CaseInsensitive) == 0;
            });
        if (!known)
            transaction([&] { insert(definition); });
        return loaddocs();
    }
    if (QFileInfo::exists(target) &&
        !confirm(translated("Er bestaat reeds een bestand met deze naam, wenst u het te overschrijven ?")))
        return;
    makeFolder(folder);
    QFile::remove(target);
    // Returning here keeps a definition from being stored for a file that was not copied.
    if (!copyForOwnerAndGroup(chosen, target))
        return Dsp_Message(translated("Het bestand kan niet gekopieerd worden") + "\n" + target, MessageKind::Warning),
               void();
    transaction([&] { insert(definition); });
    loaddocs();
}

void tmqbrievenword::copyDocument()
{
    const QString selected = selectedCode();
    if (selected.isEmpty())
        return;
    const QString code = askNewCode(translated("Kopieer brief"));
    if (code.isEmpty())
        return;
    const auto original = find(Autodocs::code, selected);
    if (!original)
        return Dsp_Message(translated("Brief niet gevonden"), MessageKind::Information), void();
    QString name = askWordFileName(original->ad_file.trimmed() + translated(" Kopie"));
    if (name.isEmpty())
        return;
    // After this the name ends in ".doc" in some letter case, which the chopped(4) below relies
    // on: "Brief" becomes "Brief.doc" and is stored as "Brief".
    if (!name.endsWith(".doc", Qt::CaseInsensitive))
        name += ".doc";
    // Refusing separators keeps the copy inside the folder of its data source.
    if (!plainName(name))
        return Dsp_Message(translated("Ongeldige bestandsnaam"), MessageKind::Information), void();
    // The folder follows the original's own data source, not the one selected in the list.
    const QString target = QDir(word_path + '#' + original->ad_listnaam.trimmed()).filePath(name);
    if (QFileInfo::exists(target) && !confirm(translated("Bestand bestaat reeds, overschrijven")))
        return;
    QFile::remove(target);
    if (!copyForOwnerAndGroup(documentPath(*original), target))
        return Dsp_Message(translated("Het bestand kan niet gekopieerd worden") + "\n" + target, MessageKind::Warning),
               void();
    Autodocs copy;
    copy.copyFrom(*original);
    // Set after copyFrom(), so that the new code and file name replace those taken from the
    // original.
    copy.ad_code = code;
    copy.ad_file = name.chopped(4);
    transaction([&] { insert(copy); });
    loaddocs();
}

void tmqbrievenword::changeCode()
{
    // A rename rewrites every row that refers to the code, so it runs only while this login has
    // the system to itself.
    if (!appl.login_exclusive)
        return Dsp_Message(translated("Deze bewerking kan enkel worden uitgevoerd in exclusieve modus"),
                           MessageKind::Information),
               void();
    const QString old = selectedCode();
    if (old.isEmpty())
        return;
    const QString code =
        tmqInputBox(translated("Wijzig briefcode"), translated("Nieuwe code"), old.toUpper()).trimmed().toUpper();
    if (code.isEmpty() || code == old)
        return;
    if (exists(Autodocs::code, code))
        return Dsp_Message(translated("Code bestaat al"), MessageKind::Information), void();
    {
        // The block ends the progress display before the lists are reloaded and the closing
        // message appears.
        Progress progress(translated("even geduld, codes worden aangepast ..."));
        transaction([&] {
            for (Autodocs& row : Cursor(Autodocs::code).all()) {
                bool changed = false;
                // A code stands in its own row and also in the reminder and follow-up fields of
                // other rows. Renaming A to B therefore changes row A itself and each row that has
                // A in one of these fields; missing one would leave a reference to a code that no
                // longer exists.
                for (QString* field :
                     {&row.ad_code, &row.ad_herinnerdoc, &row.ad_volgdoc1, &row.ad_volgdoc2, &row.ad_volgdoc3})
                    if (*field == old)
                        *field = code, changed = true;
                if (changed)
                    update(row);
            }
            // Part of the same transaction, so that definitions and pending reminders change over
            // together.
            renameReminders(old, code);
        });
    }
    loaddocs();
    Dsp_Message(translated("Aanpassingen voltooid"));
}

DocumentDefinitionContext tmqbrievenword::definitionContext(bool creating) const
{
    // Only a new definition gets a template folder; an existing one already has its document.
    DocumentDefinitionContext context{.form = formname,
                                      .firstTemplates = creating ? word_path + "@templates" : QString(),
                                      .documentFolder = word_path + '#' + selectedSource(),
                                      .events = prtEvents,
                                      .documentTypes = tTypeDocument};
    for (const LetterListType& type : listTypes())
        context.listTypes.emplace_back(type.caption, type.code);
    return context;
}

void tmqbrievenword::newDocument()
{
    const QString source = selectedSource();
    if (source.isEmpty())
        return;
    Autodocs definition;
    // The test adds the same '_' as the stored code; without it, a drawn number would be compared
    // with codes that are never stored in that form.
    definition.ad_code =
        '_' + drawCode("ADC", 9, [](const QString& taken) { return exists(Autodocs::code, '_' + taken); });
    definition.ad_form = formname;
    definition.ad_listnaam = source;
    definition.ad_volgtype = 1;
    tmqaskfile dialog(definition, definitionContext(true));
    runModal(dialog);
    if (dialog.accepted) {
        transaction([&] { insert(definition); });
        const QString folder = word_path + '#' + source;
        const QString path = QDir(folder).filePath(definition.ad_file.trimmed() + ".doc");
        const QString chosen = dialog.templatePath;
        // Declining leaves the existing file in place, and the definition stored above then refers
        // to that file.
        if (!QFileInfo::exists(path) ||
            confirm(translated("Er bestaat reeds een bestand met deze naam, wenst u het te overschrijven"))) {
            try {
                makeFolder(folder);
                if (chosen.isEmpty()) {
                    WordProcessor().newDocument(path);
                } else if (chosen.endsWith(".dot", Qt::CaseInsensitive)) {
                    // A document that starts from the template.
                    QTemporaryDir work;
                    // The converted file lives in a temporary folder that is deleted at the end of
                    // this branch, so it has to be copied out before then.
                    const QString made = WordProcessor().convert(chosen, "doc", work.path());
                    QFile::remove(path);
                    copyForOwnerAndGroup(made, path);
                } else if (QFileInfo::exists(chosen)) {
                    QFile::remove(path);
                    copyForOwnerAndGroup(chosen, path);
                } else {
                    Dsp_Message(translated("Bestand bestaat niet : ") + chosen, MessageKind::Warning);
                }
            } catch (const Error& error) {
                // A failure while making the file is reported here and does not undo the
                // definition, which is already committed.
                reportError(error);
            }
        }
    }
    loaddocs();
    if (m_documentList && !m_documents.empty())
        m_documentList->setCurrentIndex(int(m_documents.size()) - 1);
}

void tmqbrievenword::editDefinition()
{
    auto definition = find(Autodocs::code, selectedCode());
    if (!definition)
        return;
    // Taken before the dialog, because the dialog can change ad_file, and the old path is needed
    // to find the file to rename.
    const QString before = documentPath(*definition);
    tmqaskfile dialog(*definition, definitionContext(false));
    runModal(dialog);
    if (!dialog.accepted)
        return;
    transaction([&] { update(*definition); });
    const QString after =
        QDir(QFileInfo(before).absolutePath()).filePath(definition->ad_file.trimmed().toLower() + ".doc");
    // Compared without regard to case, so a change of capitals alone renames nothing.
    if (before.toLower() != after.toLower() && QFileInfo::exists(before))
        QFile::rename(before, after);
    loaddocs();
}

} // namespace quendral
