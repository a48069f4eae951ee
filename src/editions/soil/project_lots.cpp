// The window of one lot as one soil project uses it (a project-lot): its weighings, its Word documents and its files.

#include "editions/soil/document_pages.h"
#include "editions/soil/form_names.h"
#include "editions/soil/rules/archive.h"
#include "editions/soil/soil_forms.h"
#include "editions/soil/soil_weighings.h"
#include "lib/files/files.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/prompts.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/expr/expression.h"
#include "schema/grond_loten_documenten_log.h"
#include "schema/grond_loten_office_log.h"
#include "schema/klpx.h"
#include "ui/forms.h"

#include <QFile>
#include <QFileInfo>

namespace quendral {
namespace {

using FileLog = Grond_loten_documenten_log;
using WordLog = Grond_loten_office_log;

// Three pages on one key. initvar() takes the key apart, derives the folder and fills the lists;
// after that, each action writes to the database or the folder at once and reads the list
// concerned again.
class ProjectLotWindow final : public tmqform {
public:
    ProjectLotWindow() : tmqform("Grond Lot Documenten") {}

private:
    // m_key selects the rows of both logs, while sel_grond and sel_lot are its two parts.
    // document_path is the folder where the files named in those logs are looked up.
    QString m_key, sel_grond, sel_lot, sel_lotcode, document_archief_path, document_path;
    // The condition is a function because sel_grond and sel_lot are still empty when this member
    // is built; initvar() fills them later.
    SoilWeighings weighings{
        *this,
        {.owner = [this] { return "wg_grond == " + literal(sel_grond) + " and wg_grond_lot == " + literal(sel_lot); },
         .showsDestination = true,
         .choosesKind = false}};
    std::vector<WordLog> m_words;
    std::vector<FileLog> m_files;
    // Both grid pointers are null until the pages are built. The select methods use them
    // unchecked, so layout() has to come first.
    tmqbrowse* m_wordGrid = nullptr;
    tmqbrowse* m_fileGrid = nullptr;

    Layout layout() override { return Pages{weighings.page(), wordPage(), filesPage()}.named("frameGegevens"); }

    Layout wordPage()
    {
        // Looks the name up by the customer code in the log row; a code that is not found shows an
        // empty name.
        const auto customer = [](const WordLog& row) { return find(Klpx::code, row.gld_klt).value_or(Klpx()).kl_nam; };
        grid(m_words, {column(&WordLog::gld_document).width(30), column("Klant", customer).width(24),
                       column(&WordLog::gld_opmerking).width(20), column("Aangemaakt op", &WordLog::gld_aanmaak),
                       column(&WordLog::gld_user)})
            .named("lstDocumenten")
            .as(m_wordGrid)
            .onChosen([this] { open(m_wordGrid->current<WordLog>()->gld_document); })
            .onRightClick([this] { changeRemark(); });
        // Dereferences the pointer that .as() has just set, so the grid must be described before
        // the page is put together.
        return Page{"Word", *m_wordGrid,
                    Buttons{button("", [this] { mergeLetters(); })
                                .named("btnDocumenten")
                                .icon("x-office-document")
                                .toolTip("Documenten")
                                .always(),
                            button("Schrappen", [this] { deleteWord(); }).named("btnSchrappenWord").always()}};
    }

    /// The letters of the project-lot; what they merged is listed when they close.
    void mergeLetters()
    {
        // Passes the key in the form that initvar() takes apart: the project padded to eight
        // characters, then the lot. Project "123" and lot "A" give "123", five blanks and "A".
        runForm(forms::grondrecyclage_weeg_grond_lot_documenten,
                {sel_grond.leftJustified(8, u' ') + sel_lot, document_archief_path, sel_lotcode});
        documenten_select();
    }

    Layout filesPage()
    {
        grid(m_files, {column(&FileLog::gld_user), column(&FileLog::gld_datum), column(&FileLog::gld_oms).width(50)})
            .named("lstBestanden")
            .as(m_fileGrid)
            .onChosen([this] { open(m_fileGrid->current<FileLog>()->gld_document); })
            .onFilesDropped([this](const QStringList& paths) { drop(paths); });
        return Page{"Bestanden", *m_fileGrid,
                    Buttons{button("Schrappen", [this] { deleteFile(); }).named("btnSchrappen").always()}};
    }

    // The order matters: the key's parts and the archive path feed the folder and the title, and
    // the lists can be read only once the key is known.
    bool initvar() override
    {
        m_key = parameter(1).text().trimmed();
        // The first eight characters are the project and the rest is the lot: "00000001LOT1" gives
        // "00000001" and "LOT1".
        sel_grond = m_key.left(8);
        sel_lot = m_key.mid(8).trimmed();
        document_archief_path = parameter(2).text();
        sel_lotcode = parameter(3).text();
        // Without a path from the caller the general archive root is used. This must be settled
        // before the folder below is derived from it.
        if (isBlank(document_archief_path))
            document_archief_path = archiveRoot();
        document_path = projectLotFolder(document_archief_path, sel_grond, sel_lot);
        setTitle(translated("Grond") + ' ' + sel_grond.trimmed() + ' ' + translated("Lot") + ' ' + sel_lot);
        // Comes after the key is split, because the weighings' condition reads sel_grond and
        // sel_lot.
        weighings.reset();
        documenten_select();
        bestanden_select();
        return true;
    }

    void documenten_select()
    {
        // The range keeps to the rows of this project-lot. Reading them again after a change
        // brings both m_words and the grid up to date.
        m_words = Cursor(WordLog::code).range(m_key).all();
        m_wordGrid->setRows(m_words);
    }

    void bestanden_select()
    {
        m_files = Cursor(FileLog::code).range(m_key).all();
        m_fileGrid->setRows(m_files);
    }

    // Opens a logged file from the project-lot's folder. An empty name, or a file that is no
    // longer there, is passed over without a message.
    void open(const QString& file) const
    {
        if (const QString path = document_path + '/' + file.trimmed();
            !file.trimmed().isEmpty() && QFileInfo(path).isFile())
            FileOpen(path);
    }

    void drop(const QStringList& paths)
    {
        // What was stored before a failure stays stored and logged.
        attempt([&] {
            for (const QString& path : paths) {
                // The file is stored first and its result goes into the log, so a file that could
                // not be stored gets no log row. The list is read again after each one, showing
                // progress during a large drop.
                logDocument(projectLotLog, m_key, "D", storeDocument(document_path, path));
                bestanden_select();
            }
        });
        // Also reached after a failure, so the list shows what was logged up to then.
        bestanden_select();
    }

    void deleteFile()
    {
        // The last argument names the column that holds the file name, which lets both logs share
        // one delete routine. The list is read again only when that routine reports success.
        if (const auto row = m_fileGrid->current<FileLog>();
            row && deleteDocument(*row, document_path, &FileLog::gld_document))
            bestanden_select();
    }

    void deleteWord()
    {
        if (const auto row = m_wordGrid->current<WordLog>();
            row && deleteDocument(*row, document_path, &WordLog::gld_document))
            documenten_select();
    }

    /// The remark is written at once: the window has nothing to save.
    void changeRemark()
    {
        auto row = m_wordGrid->current<WordLog>();
        if (!row)
            return;
        // The prompt edits a copy, so a cancelled remark leaves the row as it was.
        WordLog stored = *row;
        if (!editRemark(stored.gld_opmerking))
            return;
        transaction([&] { update(stored); });
        documenten_select();
    }
};

} // namespace

void registerProjectLots()
{
    // The sample parameters follow the order in which initvar() reads them: key, archive path, lot
    // code.
    registerForm<ProjectLotWindow>(forms::grondrecyclage_weeg_grond_lot, {"00000001LOT1", "", "LOT1.01"});
}

} // namespace quendral
