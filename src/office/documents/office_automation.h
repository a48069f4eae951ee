#pragma once

#include "office/documents/document_lists.h"
#include "office/documents/mail_merge.h"
#include "platform/base/os/held_file.h"
#include "platform/db/schema/field.h"
#include "ui/forms.h"

namespace quendral {

/// The records of a data source to merge: the fields, whose names are the merge fields, and one row per record.
struct MergeRecords {
    std::vector<Field> fields;
    std::vector<std::vector<Value>> rows;
};

/// One data source of the document manager: the caption shown and the key, which names its folder.
struct DataSource {
    QString caption;
    QString key;
};

/// The buttons that open, merge and print a document.
enum class DocumentMode { Edit = -1, Create = 0, Print = 1 };

/// The office document manager ("Office Automation"): the letters of one kind of record, by data source and document
/// type, in folders under `@Office`, merged with the data of the current selection. It does nothing by itself: a
/// subclass names its folder, lists its data sources, puts its selection on their pages and gives the merge data.
/// Opened with the record's code, the archive folder (required) and a further key of the subclass's.
class tmqofficeautomation : public tmqform {
public:
    explicit tmqofficeautomation(QString caption = "Office Automation");

    /// Reloads the lists of the selected data source and shows them.
    void documents_read();
    /// The full path of the selected document, and a copy of its row; empty when none is selected.
    QString document_selected(OfficeDocument& record) const;
    /// Opens, merges or prints the selected document.
    void document_open(DocumentMode mode, bool keepCopy);

    const DocumentLists& lists() const { return m_lists; }
    QString sel_datasource;
    QString sel_documenttype;
    QString sel_document;
    bool show_advanced_options = false;

protected:
    /// Names the folder under `@Office`; required.
    QString automation_code;
    QString automation_document_path;
    QString automation_archief_path;
    QString input_record_code;
    /// At least one; filled by `initvar_user`.
    std::vector<DataSource> tDatasources;
    /// The page of each data source, by its key.
    std::map<QString, PageRef> m_sourcePages;

    /// Fills `tDatasources` and reads the arguments; runs first.
    virtual void initvar_user() {}
    /// The selection controls of a data source's page.
    virtual Layout selection(const QString& /*datasource*/) { return Column{}; }
    /// The records to merge for the current selection.
    virtual MergeRecords select_data(const QString& /*datasource*/) { return {}; }
    /// The full path, without extension, of a new merged document; may make folders. Needed for "Aanmaken" and
    /// "Print + C".
    virtual QString select_merge_name(const QString& /*datasource*/, const OfficeDocument& /*document*/) { return {}; }
    /// Records that a document was made.
    virtual void document_log(const QString& /*datasource*/, const QString& /*file*/, DocumentMode /*mode*/,
                              const QString& /*remark*/)
    {
    }
    virtual QString get_automation_document_path() const { return automation_document_path; }
    virtual QString get_automation_document_datasource_path() const;
    virtual QString get_automation_archief_path() const { return automation_archief_path; }

    Layout layout() override;
    bool initvar() override;
    bool keyPressed(const QKeyEvent& key) override;

private:
    /// A data source's folder that does not exist yet starts with the letters that the program ships for it.
    void startFromShippedLetters() const;
    void chooseDataSource();
    void addType();
    void newDocument();
    void importDocument();
    void copyDocument();
    void deleteDocument();
    void editProperties();
    /// Applies a change to the lists as they are on disk now, and shows them.
    void change(const std::function<void(DocumentLists&)>& edit);
    QString documentPath(const OfficeDocument& document) const;
    QString dataSourceFile();

    DocumentLists m_lists;
    MailMerge m_merge;
    std::unique_ptr<HeldFile> m_dataSource;
};

/// "Opties samenvoegen": the copies and a remark for one merge.
class tmqofficeautomation_merge_options final : public tmqform {
public:
    tmqofficeautomation_merge_options(int copies, QString remark);

    bool iscanceled = false;
    int copies;
    QString remark;

private:
    Layout layout() override;
    void presented() override;

    tmqtextbox* m_remark = nullptr;
};

/// "Document gegevens": edits one row of the document list in place.
class tmqofficeautomation_file_properties final : public tmqform {
public:
    explicit tmqofficeautomation_file_properties(OfficeDocument& record);

    bool iscanceled = false;

private:
    Layout layout() override;

    OfficeDocument& m_record;
    OfficeDocument m_edited;
};

} // namespace quendral
