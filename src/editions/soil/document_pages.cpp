/*
 * Lists the logged documents of an owner and stores, opens and deletes the files behind the rows.
 * DocumentPage queries its own lines, and a drop on its grid runs from a check of the form's
 * status through storing and logging to a fresh query. LetterPage works on lines that the form
 * lends it and adds no files itself. Both reach the columns through pointers to members, so that
 * one template serves several log tables. Their callbacks keep the page's address and references
 * into the form, so the page and the owner's field must outlive the layout.
 */
#include "editions/soil/document_pages.h"

#include "lib/appl/appl.h"
#include "lib/files/files.h"
#include "lib/interaction/forms.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/prompts.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/grond_documenten_log.h"
#include "schema/grond_lot_documenten_log.h"
#include "schema/grond_lot_office_log.h"
#include "schema/grond_loten_documenten_log.h"
#include "schema/grond_office_log.h"
#include "schema/samenvoegproject_documenten_log.h"
#include "ui/data_forms.h"

#include <QFileInfo>

namespace quendral {

// The row is built from three sources: the page gives owner, kind and place, the stored document
// gives type, date, description and name, and the signed-in user comes from appl.
template <class T>
void logDocument(const DocumentLogFields<T>& log, const QString& owner, const QString& kind,
                 const StoredDocument& stored, const QString& place)
{
    T row;
    row.*log.owner = owner;
    // Logs without storage places leave this pointer null, and writing through a null pointer to
    // member is undefined, so place is dropped for them.
    if (log.place)
        row.*log.place = place;
    row.*log.soort = kind;
    row.*log.type = stored.type;
    row.*log.user = appl.user;
    row.*log.datum = stored.when;
    row.*log.oms = stored.description;
    row.*log.document = stored.name;
    transaction([&] { insert(row); });
}

template <class T>
DocumentPage<T>::DocumentPage(tmqform& form, const DocumentLogFields<T>& log, QString& owner, Shape shape)
    : ControlFactory(form),
      m_form(form),
      m_log(log),
      m_owner(owner),
      m_shape(std::move(shape)),
      m_lines(log.owner, owner)
{
    // Reads m_shape and not shape, which has been moved from by now. The kind is a fixed value, so
    // two pages on the same table stay apart by it.
    m_lines.where(log.soort, Value(m_shape.kind));
    // The place is handed over as a function and not as a value, because the user chooses it long
    // after the page is constructed. The closure holds its own copy of that function.
    if (log.place && m_shape.place)
        m_lines.where(log.place, [place = m_shape.place] { return Value(place()); });
}

template <class T>
Layout DocumentPage<T>::page()
{
    tmqdatadetail& block = detail(
        m_lines,
        {column("Gebruiker", m_log.user), column("Datum", m_log.datum), column("Omschrijving", m_log.oms).width(50)},
        Column{});
    if (!m_shape.name.isEmpty())
        block.named(m_shape.name);
    // Rows come into being through a drop and logDocument, not by typing, so that a row has a file
    // behind it.
    block.allownew(false).allowinsert(false).withGrid([this](tmqbrowse& list) {
        list.onChosen([this] { openSelected(); }).onFilesDropped([this](const QStringList& paths) { drop(paths); });
    });
    if (!m_shape.deletesAtOnce)
        return Page{m_shape.caption, block};
    // Deleting a row with the edit would leave its file in the folder, so that way is closed here
    // and the button takes its place. With the caption "Bestanden" the button is named
    // "btnSchrappenBestanden".
    block.allowdelete(false);
    return Page{m_shape.caption, block,
                Buttons{button("Schrappen", [this] { deleteSelected(); })
                            .named("btnSchrappen" + m_shape.caption)
                            .editableIn(FormStatus::Edit)
                            .tabStop(false)}};
}

template <class T>
void DocumentPage<T>::deleteSelected()
{
    // The count is tested first because dereferencing the lines needs a current row.
    if (m_lines.count() == 0 || isBlank(m_owner))
        return;
    // deleteDocument takes the row by value and reads it again in its own transaction. A declined
    // question returns false and leaves the list as it was.
    if (deleteDocument(*m_lines, m_shape.folder(), m_log.document))
        m_lines.requery(true);
}

template <class T>
void DocumentPage<T>::drop(const QStringList& paths)
{
    if (m_form.status() != FormStatus::Browse) {
        Dsp_Message(translated("Er kunnen geen bestanden worden toegevoegd als het bestand wordt gewijzigd"));
        return;
    }
    // Both cases end without a message. An empty takes accepts any file; it must be tested before
    // the call, since calling an empty std::function throws.
    if (isBlank(m_owner) || (m_shape.takes && !m_shape.takes(paths)))
        return;
    if (m_shape.refusal) {
        // An empty text means that the drop may go on; any other text is shown as the error and
        // nothing is stored.
        if (const QString refusal = m_shape.refusal(); !refusal.isEmpty()) {
            Dsp_Message(refusal, MessageKind::Error);
            return;
        }
    }
    // Folder and place are read once before the loop, so that the files of one drop end up
    // together under one place.
    const QString folder = m_shape.folder();
    const QString place = m_shape.place ? m_shape.place() : QString();
    // What was stored before a failure stays stored and logged.
    m_form.attempt([&] {
        // A file is stored before it is logged, so a failed store leaves no row. Of three files
        // with a bad second one, the first has both file and row, the second has no row and the
        // third is not tried.
        for (const QString& path : paths)
            logDocument(m_log, m_owner, m_shape.kind, storeDocument(folder, path), place);
    });
    // Stands outside the attempted block, because as its last step it would be skipped by a
    // failing file, and the rows logged before that would stay out of sight.
    m_lines.requery(true);
}

// Changes the string it is given and writes nothing to the database. The old text is offered
// trimmed, but the answer is kept as typed.
bool editRemark(QString& remark)
{
    const auto answer = askText(translated("Opmerking"), translated("Opmerking"), remark.trimmed());
    if (!answer || answer->startsWith("-1"))
        return false;
    remark = *answer;
    return true;
}

template <class T>
QString DocumentPage<T>::selectedFile() const
{
    if (m_lines.count() == 0 || isBlank(m_owner))
        return {};
    // The dot binds tighter than the pointer-to-member operator, so m_log.document is read first
    // and then applied to the current row.
    const QString name = ((*m_lines).*m_log.document).trimmed();
    // A blank name gives an empty result and not the bare folder, which callers could take for a
    // document.
    return name.isEmpty() ? QString() : m_shape.folder() + '/' + name;
}

template <class T>
void DocumentPage<T>::openSelected() const
{
    // A document that is gone from its folder opens nothing, and says nothing.
    if (const QString path = selectedFile(); !path.isEmpty() && QFileInfo(path).isFile())
        FileOpen(path);
}

// Unlike DocumentPage, this page borrows its lines, so the form can filter or requery them; they
// must outlive the page.
template <class T>
LetterPage<T>::LetterPage(tmqdataform& form, Lines<T>& letters, Shape shape)
    : ControlFactory(form), m_form(form), m_letters(letters), m_shape(std::move(shape))
{
}

template <class T>
Layout LetterPage<T>::page()
{
    tmqdatadetail& block = detail(m_letters, m_shape.columns, Column{});
    // The right click checks for a row as well as the status, since an owner in edit may have no
    // letters and the remark is changed in the current line itself.
    block.allownew(false).allowinsert(false).withGrid([this](tmqbrowse& list) {
        list.onChosen([this] { openChosen(); }).onRightClick([this] {
            if (m_form.status() == FormStatus::Edit && m_letters.count() > 0)
                editRemark((*m_letters).*m_shape.remark);
        });
    });
    return Page{"Word", block,
                Buttons{button("Kopieren", [this] { copyChosen(); })
                            .named("btnKopieren")
                            .icon("edit-copy")
                            .editableIn(FormStatus::Browse)}};
}

template <class T>
void LetterPage<T>::openChosen() const
{
    if (m_letters.count() == 0 || m_form.nvtableempty())
        return;
    const QString name = ((*m_letters).*m_shape.document).trimmed();
    // The condition tests the name before the disk, so a row without a document opens nothing.
    if (const QString path = m_shape.folder() + '/' + name; !name.isEmpty() && QFileInfo(path).isFile())
        FileOpen(path);
}

template <class T>
void LetterPage<T>::copyChosen() const
{
    // The dialog gets the row's id and the root of the archive, not the folder of this owner, as
    // the copy goes to another one.
    if (m_letters.count() > 0 && !m_form.nvtableempty())
        openForm(m_shape.copy, {Value(m_letters->rowId()), m_shape.archive()});
}

// One other file among the mails refuses the whole list, while an empty list counts as mails. Only
// the last suffix is compared: "offer.v2.msg" gives "msg".
bool areMails(const QStringList& paths)
{
    return std::all_of(paths.begin(), paths.end(), [](const QString& path) {
        const QString suffix = QFileInfo(path).suffix();
        return sameName(suffix, "eml") || sameName(suffix, "msg");
    });
}

using SoilLog = Grond_documenten_log;
using MergeLog = Samenvoegproject_documenten_log;
using LotLog = Grond_lot_documenten_log;
using ProjectLotLog = Grond_loten_documenten_log;
// The values follow the declaration order of DocumentLogFields. Most fields share one type, so two
// swapped entries would compile and fill the wrong columns.
const DocumentLogFields<SoilLog> soilProjectLog{&SoilLog::gdl_grond,   &SoilLog::gdl_soort, &SoilLog::gdl_type,
                                                &SoilLog::gdl_user,    &SoilLog::gdl_datum, &SoilLog::gdl_oms,
                                                &SoilLog::gdl_document};
// The one log here that sets the last member, place; the others leave it null and so get no filter
// on a storage place.
const DocumentLogFields<MergeLog> mergeProjectLog{&MergeLog::sdl_samenvoegproject,
                                                  &MergeLog::sdl_soort,
                                                  &MergeLog::sdl_type,
                                                  &MergeLog::sdl_user,
                                                  &MergeLog::sdl_datum,
                                                  &MergeLog::sdl_oms,
                                                  &MergeLog::sdl_document,
                                                  &MergeLog::sdl_stockageplaats};
const DocumentLogFields<LotLog> lotLog{&LotLog::gld_lot,   &LotLog::gld_soort, &LotLog::gld_type,    &LotLog::gld_user,
                                       &LotLog::gld_datum, &LotLog::gld_oms,   &LotLog::gld_document};

// Shares the gld_ prefix with lotLog but belongs to another table, and its owner field is
// gld_grond_lot, not gld_lot.
const DocumentLogFields<ProjectLotLog> projectLotLog{
    &ProjectLotLog::gld_grond_lot, &ProjectLotLog::gld_soort, &ProjectLotLog::gld_type,    &ProjectLotLog::gld_user,
    &ProjectLotLog::gld_datum,     &ProjectLotLog::gld_oms,   &ProjectLotLog::gld_document};

// The template bodies live in this source file, so other sources can link only against the types
// instantiated here. A new log table needs its own line, or its callers fail at link time.
template void logDocument(const DocumentLogFields<ProjectLotLog>&, const QString&, const QString&,
                          const StoredDocument&, const QString&);
template void logDocument(const DocumentLogFields<SoilLog>&, const QString&, const QString&, const StoredDocument&,
                          const QString&);
template void logDocument(const DocumentLogFields<MergeLog>&, const QString&, const QString&, const StoredDocument&,
                          const QString&);
template void logDocument(const DocumentLogFields<LotLog>&, const QString&, const QString&, const StoredDocument&,
                          const QString&);
template class DocumentPage<SoilLog>;
template class DocumentPage<MergeLog>;
template class DocumentPage<LotLog>;
template class LetterPage<Grond_office_log>;
template class LetterPage<Grond_lot_office_log>;

} // namespace quendral
