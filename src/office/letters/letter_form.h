#pragma once

#include "office/documents/mail_merge.h"
#include "office/letters/letter_events.h"
#include "platform/base/date.h"
#include "platform/base/os/held_file.h"
#include "platform/db/schema/field.h"
#include "platform/expr/scope.h"
#include "schema/autodocs.h"
#include "ui/forms.h"

#include <optional>

namespace quendral {

/// A table whose current record feeds the merge, or gives blanks.
struct FeedingTable {
    Record* record = nullptr;
    bool blank = false;
};

/// A kind of repeating data of the letters' record, one merge row per row in a list (list type).
struct LetterListType {
    QString caption;
    QString code; ///< one letter: the document's `ad_typelijst`
    const Table* table = nullptr;
    QString keyField; ///< the field that holds the letters' record key
    const Index* index = nullptr;
};

/// A letter whose reminder is due, as the reminder run offers it.
struct DueReminder {
    bool print = false;
    bool mail = false;
    bool drop = false;
    QString dossier;
    QString brief;       ///< the file name of the reminder letter
    QStringList columns; ///< what the concrete form shows of the record
    QString type;
    QString det;
    QString reminderDocument;
};

/// A letter that an event of the run would produce (a row of wrdEvents).
struct EventLetter {
    bool cur_print = true;
    QString cur_event;
    QString cur_info;
    QString cur_doc;
    QString cur_dossier;
    QString dataSource;
    QString cur_oms;
    int eventIndex = 0;
    QString code;
};

/// How a merged document is used ("mode"): the numbers are those of the document definitions.
enum class LetterMode { Open = 0, Print = 1, Buffer = 2, Mail = 3, Send = 4 };

/// The Word letters of one record ("Word automatisatie"): the documents of each data source of the form, merged with
/// the record's data and opened, printed, kept in the record's folder or mailed. It also runs, without showing itself,
/// the letters of a batch of events and the reminders that are due. A concrete form names its data: its tables, list
/// types, language, events, log and reminders.
class tmqbrievenword : public tmqform {
public:
    /// `objectName` ties the form's data sources, fields and documents to it.
    explicit tmqbrievenword(const QString& objectName);

    // What it is opened for, besides its screen.
    LetterEvents* events = nullptr;
    PlatformLists* lists = nullptr;
    bool reminderRun = false;
    QString documentCode; ///< to position on
    QString command;      ///< for that document: P print, D dossier letter, C and print, E and mail

    /// Merges a document (the selected one by default); false with "Ongeldig document" for an unknown code.
    bool opendoc(LetterMode mode, QString code = {}, const QString& copyName = {}, std::optional<bool> noLogScreen = {},
                 bool keepWord = false);
    /// Positions on a document and runs a command on it; true when an action ran.
    bool document_search(const QString& code, const QString& commandLetters);
    /// The letters of the events; true when there were events to run.
    bool doevents();
    /// The reminders that are due; true when it ran.
    bool printherinnering();
    /// Rebuilds the document list of a data source (the selected one by default).
    void loaddocs(const QString& dataSource = {});
    /// Brings the workstation's copies of the central Word templates up to date, as the form does when it opens.
    static void refreshTemplates();

    /// The key of the record the letters are for.
    QString dossier;
    bool word_toon_bestandsnaam_scherm = false;
    bool word_toon_lograppel_scherm = false;
    bool show_all_languages = false;
    bool screen_advanced = false;

    /// The merge data of the last document: field names and one row per letter.
    const MergeData& mergeData() const { return m_data; }

protected:
    /// The document types: name and one-letter code; "L" merges all rows into one list.
    std::vector<std::pair<QString, QString>> tTypeDocument;
    /// The print events known to the form: description and code.
    std::vector<std::pair<QString, QString>> prtEvents;
    /// The list types first, then the form's own tables.
    std::vector<FeedingTable> tExpTables;
    /// What the record whose key the letters are for is called in the lists of the runs.
    QString keyCaption = "Dossier";
    /// The event being printed in an event run.
    const LetterEvent* Event = nullptr;
    bool herinnering = false;
    QString email_to, email_cc, email_bcc, email_subject, email_body;
    QString formname; ///< the object name padded to 50
    QString word_path;
    QString word_logpath;

    // What the concrete form supplies.

    virtual std::vector<LetterListType> listTypes() const = 0;
    /// Positions the feeding tables on the record's data and calls `insertrecord` once per row.
    virtual bool makedata(const QString& listType) = 0;
    /// Writes the record's log line of a letter.
    virtual void doslog(const QString& description, const QString& code, const QString& reference, bool noShow) = 0;
    virtual void set_email_info(const QString& profile) = 0;
    /// The language of a record's letters; empty when it has none.
    virtual QString recordLanguage(const QString& key) const = 0;
    /// The captions of what a reminder shows of its record.
    virtual QStringList reminderCaptions() const = 0;
    /// The reminders due between two dates; an empty result with `stopped` ends the run.
    virtual std::vector<DueReminder> dueReminders(Date from, Date to, bool& stopped) = 0;
    /// Holds a reminder's line while its letter is made; the function returned marks it handled. Empty (after saying
    /// so) when the line is gone or in use.
    virtual std::function<void()> holdReminder(const DueReminder& reminder) = 0;
    /// Gives the reminders of the form's log a document's new code, inside the transaction that renames it.
    virtual void renameReminders(const QString& /*old*/, const QString& /*code*/) {}

    /// A scope in which a name, with or without a point in front, reads a field of the source record.
    static Scope sourceScope(const QHash<QString, Value>& source);
    /// Adds one merge row from the current records of the feeding tables.
    void insertrecord(const QString& listType);
    /// The values of the feeding tables as one record: later tables win, and the detail table wins last.
    QHash<QString, Value> sourceRecord(const QString& listType) const;

    Layout layout() override;
    bool initvar() override;
    bool Init() override;
    bool keyPressed(const QKeyEvent& key) override;

private:
    Layout sourcesAndDocuments();
    Layout documentSearch();
    Layout letterButtons();
    Layout maintenanceButtons();

    struct DocumentRow {
        QString document;
        QString event;
        QString code;
    };
    struct MergeField {
        QString name;
        QString content;
        bool isText = false; ///< a fixed text
        const Field* field = nullptr;
    };

    /// The date and time put behind a kept copy's name, so that copies of one letter do not meet.
    static QString copyStamp();
    bool makestruct(const QString& dataSource, const QString& language, const QString& documentType);
    void loadDataSources();
    QString selectedSource() const;
    void newDataSource();
    /// The merge fields of the form, or those of one of its data sources.
    void editDataSource(const QString& dataSource);
    /// What a merge field's expression can name: a point and a column of the record's data.
    QStringList mergeColumns() const;
    QString askNewCode(const QString& title);
    void importDocument();
    void copyDocument();
    void changeCode();
    struct DocumentDefinitionContext definitionContext(bool creating) const;
    void newDocument();
    void editDefinition();
    void dossierLetter(LetterMode mode);
    QString selectedCode() const;
    QString documentPath(const Autodocs& definition) const;
    QString dataSourceFile();
    void deleteDocument();
    bool opendocChain(LetterMode mode, const QString& code, const QString& copyName, std::optional<bool> noLogScreen,
                      bool keepWord, QStringList& chain);

    std::vector<QString> m_sources;
    std::vector<DocumentRow> m_documents;
    tmqbrowse* m_sourceList = nullptr;
    tmqbrowse* m_documentList = nullptr;
    QString m_search;
    std::vector<MergeField> m_fields;
    MergeData m_data;
    MailMerge m_merge;
    std::unique_ptr<HeldFile> m_dataSource;
    bool m_merged = false;
};

/// "Uit te voeren events": the letters that the events would produce; Annuleren produces none.
class tmqautoeventselect final : public tmqform {
public:
    tmqautoeventselect(std::vector<EventLetter>& letters, QString keyCaption);

private:
    Layout layout() override;
    std::vector<EventLetter>& m_letters;
    QString m_keyCaption;
};

/// "Herinneringsbrieven": the reminders that are due, each to be printed, mailed or dropped.
class ReminderChoice final : public tmqform {
public:
    ReminderChoice(std::vector<DueReminder>& reminders, QString keyCaption, QStringList captions);

private:
    Layout layout() override;
    void showCurrent();
    void store();

    std::vector<DueReminder>& m_reminders;
    QString m_keyCaption;
    QStringList m_captions;
    tmqbrowse* m_list = nullptr;
    bool m_print = false, m_mail = false, m_drop = false;
};

} // namespace quendral
