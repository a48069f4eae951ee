#pragma once

#include "editions/soil/rules/archive.h"
#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "platform/base/form_ref.h"
#include "platform/db/data.h"
#include "ui/detail/lines.h"
#include "ui/form/control_factory.h"

#include <QFile>
#include <QFileInfo>

namespace quendral {

/// What the documents log of an owner calls its fields.
template <class T>
struct DocumentLogFields {
    QString T::*owner;
    QString T::*soort; ///< the page that lists the row
    QString T::*type;  ///< "E" a mail, "F" a file
    QString T::*user;
    DateTime T::*datum;
    QString T::*oms;
    QString T::*document;        ///< the file's name in the owner's folder
    QString T::*place = nullptr; ///< the storage place of a merge project
};

/// Writes the log row of a stored document at once, whatever becomes of an edit of its owner.
template <class T>
void logDocument(const DocumentLogFields<T>& log, const QString& owner, const QString& kind,
                 const StoredDocument& stored, const QString& place = {});

/// One page of an owner's documents: the log rows of one kind, files dropped on it stored in the owner's folder, a
/// double click that opens one. Rows can only be deleted, with the owner's edit; the file stays in its folder.
template <class T>
class DocumentPage : ControlFactory {
public:
    struct Shape {
        QString caption;
        /// The list's name, by which tests and stored properties find it.
        QString name;
        QString kind;
        /// The folder of the owner on screen, made when it is missing; empty when there is none.
        std::function<QString()> folder;
        /// The storage place whose rows are listed and given to what is dropped.
        std::function<QString()> place = {};
        /// Whether a drop of these files is taken; by default any.
        std::function<bool(const QStringList&)> takes = {};
        /// A refusal of the drop, such as a storage place that is still to be chosen.
        std::function<QString()> refusal = {};
        /// "Schrappen", while the owner is edited, deletes the file and its row at once, whatever becomes of the edit.
        bool deletesAtOnce = false;
    };

    DocumentPage(tmqform& form, const DocumentLogFields<T>& log, QString& owner, Shape shape);

    Layout page();
    Lines<T>& lines() { return m_lines; }
    /// Stores and logs the files of a drop, up to the first that fails.
    void drop(const QStringList& paths);
    /// The file of the current row, with its folder; empty when there is none.
    QString selectedFile() const;
    void openSelected() const;
    /// Deletes the file of the current row and the row itself, after asking.
    void deleteSelected();

private:
    tmqform& m_form;
    const DocumentLogFields<T>& m_log;
    QString& m_owner;
    Shape m_shape;
    Lines<T> m_lines;
};

class tmqdataform;

/// The "Word" page of the letters merged for an owner: their log rows, which an edit of the owner may delete while the
/// files stay in its folder. A double click opens a letter, a right click while the owner is edited changes its remark,
/// and "Kopieren" offers the letter to another owner, in a dialog that does not block the form.
template <class T>
class LetterPage : ControlFactory {
public:
    struct Shape {
        std::vector<GridColumn> columns;
        QString T::*document;
        QString T::*remark;
        /// The folder of the owner on screen.
        std::function<QString()> folder;
        /// The dialog that copies a letter, opened with the row and the archive's folder.
        FormRef copy;
        std::function<QString()> archive;
    };

    LetterPage(tmqdataform& form, Lines<T>& letters, Shape shape);

    Layout page();

private:
    void openChosen() const;
    void copyChosen() const;

    tmqdataform& m_form;
    Lines<T>& m_letters;
    Shape m_shape;
};

struct Grond_documenten_log;
struct Samenvoegproject_documenten_log;
struct Grond_lot_documenten_log;
struct Grond_loten_documenten_log;
extern const DocumentLogFields<Grond_documenten_log> soilProjectLog;
extern const DocumentLogFields<Samenvoegproject_documenten_log> mergeProjectLog;
extern const DocumentLogFields<Grond_lot_documenten_log> lotLog;
extern const DocumentLogFields<Grond_loten_documenten_log> projectLotLog;

/// Deletes a logged document after asking: its file when it is there, and its row, at once. False when the user
/// declined.
template <class T>
bool deleteDocument(T row, const QString& folder, QString T::*document)
{
    if (!confirm(translated("Wenst u dit record zeker te schrappen ?")))
        return false;
    const QString path = folder + '/' + (row.*document).trimmed();
    if (!(row.*document).trimmed().isEmpty() && QFileInfo(path).isFile())
        QFile::remove(path);
    transaction([&] {
        if (reread(row))
            remove(row);
    });
    return true;
}

/// Asks for the remark of a document ("Opmerking"). An empty answer clears it; a cancel, or an answer that begins with
/// "-1", leaves it. True when it was changed.
bool editRemark(QString& remark);

/// Whether these files are mails, saved from a mail program.
bool areMails(const QStringList& paths);

} // namespace quendral
