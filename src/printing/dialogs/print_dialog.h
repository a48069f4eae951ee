#pragma once

#include "printing/output/routes.h"
#include "ui/form/tmqform.h"

namespace quendral {

/// The output choice of a print dialog.
enum class Output { Printer = 1, Screen = 2, File = 3, Mail = 4 };

/// What becomes of file output.
enum class Destination { Open, File, Mail };

/// What the list dialog and the document dialog share: the output choice, the workstation's printer for a document
/// code, copies, the document flow and the hooks of the archive. Derive from `tmqmultiprint` or `tmqprintform`.
///
/// A report reads the dialog as `printForm`: its titles, each control by its name, and whatever was `publish`ed.
class PrintDialog : public tmqform {
public:
    // What is printed.

    /// The name of the report, or with `labels` of the label sheet.
    QString rapport;
    bool labels = false;
    /// Replace the report's title and the line below it.
    QString titel, titel2, titel_filter;
    /// The language of the report's captions; the user's when empty.
    QString reportLanguage;
    bool printHeader = false;
    bool printHeader2 = false;

    // Where it goes.

    Output output_type = Output::Printer;
    /// The document code, which decides the printer, the flow, the mail texts and the archiving.
    QString bestandscode = "LST";
    /// Another code to decide the letterhead of files and mails.
    QString bestandscode_email;
    bool allowemail = true;
    /// Whom the next run is mailed to.
    MailRecipient oEmail;
    FileType sel_outputtype = FileType::Pdf;
    Destination sel_outputdestination = Destination::Open;
    /// The file of a direct run, or the name under which the document is archived.
    QString sel_outputfile;
    /// The name of the attachment (bijlage); the report's when empty.
    QString bijlage_naam;
    /// While on, the next run adds to the file of this one.
    bool print_bestand_noeject = false;
    /// Gets a PDF, named `sel_outputfile`, of what is printed or mailed.
    QString pdf_autosave_directory;

    // The printer.

    QString pPrinter;
    int pLade = 0;
    QString pPrinterenv;
    /// The stored number of copies, and the one chosen for this dialog unless that is 0.
    int pCopies = 1;
    int Copies = 0;
    /// Each copy is a run of its own, which reads its number in `PV_Copie`.
    bool printCopies = false;
    /// The first and the last page; 0 is no limit.
    int Van = 0, Tot = 0;
    /// Replace those of a stored printer environment; orientation 1 is landscape.
    int report_papersize = paperA4;
    int report_orientation = 0;
    bool docflow = false;

    // The dialog.

    /// It closes (sluiten) after a run.
    bool sluiten = true;
    /// A second argument makes it print at once, unseen: true, an output's number, or a file name.
    bool directcloseparameter = false;
    /// The name under which "Bewaren instel." keeps the choices, where that is not the form's own.
    QString choicesName;
    bool allowSaveChoices = true;

    /// What came of the last run; nothing before the first.
    const std::optional<PrintResult>& lastResult() const { return m_lastResult; }

protected:
    using tmqform::tmqform;

    /// The form's own selection fields.
    virtual Layout selectie() { return {}; }
    /// The tool tip of the output choice, such as the address that a mail would go to.
    virtual QString outputToolTip() const { return {}; }
    /// What OK does: calls `print` for all that is to be printed.
    virtual void Command1() = 0;
    /// Runs `rapport` over the data, to the chosen output.
    PrintResult print(const ReportData& data);
    /// Lets reports read a value as `printForm.name`.
    void publish(const QString& member, Binding value);
    /// Takes the workstation's printer and flow for a document code.
    void loadprinter(const QString& code);
    /// The number of copies in effect.
    int copies() const;

    /// For the archive: registers the document and names it in `sel_outputfile`. True when it was archived before.
    virtual bool pelidor_logging() { return false; }
    /// A file has been added to `pdf_autosave_directory`.
    virtual void insert_logging_doc(const QString& /*file*/) {}

    bool Init() override;

private:
    friend class tmqmultiprint;
    friend class tmqprintform;

    // Where a list and a document differ.
    virtual bool isList() const = 0;
    virtual bool usesPageSetup() const { return true; }
    virtual bool archives() const { return true; }
    virtual Letterhead letterhead() const = 0;
    virtual std::vector<StoredProperty> savedChoices();
    /// The last word on a run; false when it is not to be printed.
    virtual bool prepare(ReportRun&) { return true; }
    virtual bool staysOpen() const { return false; }

    // The screen
    Layout outputControls();
    Layout printerControls();
    Layout buttons(const Layout& extra = {});
    bool canMail() const;
    void restoreChoices();
    void saveChoices();
    void setUpPrinter();
    void savePrinter();
    bool confirm();
    void printDirectly();

    // The run
    QString choicesPath() const { return choicesName.isEmpty() ? path() : choicesName.toUpper(); }
    std::optional<bool> emailHeader() const;
    PrinterChoice printerChoice() const;
    std::optional<Value> readMember(const Name& name) const;
    ReportRun runOver(const ReportData& data) const;
    PrintResult send(const ReportRun& run);
    PrintResult toPrinters(ReportRun run);
    Route fileRoute(Destination destination, FileType type);
    void archive(const ReportRun& run, bool archivedBefore);
    void autosave(const ReportRun& run);

    std::map<QString, Binding> m_published{{"titel", titel}, {"titel2", titel2}, {"titel_filter", titel_filter}};
    Continuation m_continuation;
    std::optional<PrintResult> m_lastResult;
    bool allowDocFlow = false;
    /// The printer set-up has been opened (gewijzigd: changed).
    bool printer_gewijzigd = false;
    bool m_isDirect = false;
    bool m_hasFailed = false;
};

} // namespace quendral
