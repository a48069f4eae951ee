#pragma once

#include "platform/db/lookup.h"
#include "printing/dialogs/print_dialog.h"

namespace quendral {

/// The base of a dialog that prints numbered documents: a range, or a list collected from several ranges. It opens with
/// the first and the last number.
class tmqdocprint : public tmqform {
public:
    /// The lookup finds a document by its number and describes it by its customer; `docdat` is its date.
    tmqdocprint(Lookup documents, Operand docdat);

    QString rapport;
    bool labels = false;
    QString bestandscode = "LST";
    bool printheader = false;
    /// See ReportRun.
    bool summary = false;
    bool pagbereken = false;
    /// With `changetitel`, a new page (nieuw blad) follows the title when `TitelNB` is on.
    bool changetitel = false, TitelNB = false;
    /// With `changeslot`, the summary starts on one when `Slot` and `SlotNB` are.
    bool changeslot = false, Slot = false, SlotNB = false;

protected:
    /// What the report prints (afdruk) for a number of eight digits; nothing to pass it over.
    virtual std::optional<ReportData> Afdruk(const QString& number) = 0;
    /// The subclass's own controls.
    virtual Layout extras() { return {}; }

    Layout layout() override;
    bool Init() override;

private:
    struct Document {
        QString number;
        Date date;
        QString customer;
    };

    Layout rangeControls();
    Layout outputControls();
    void addRange();
    void removeDocument();
    void setUpPrinter();
    void chooseFolder();
    QStringList numbersToPrint() const;
    bool printAll();
    ReportRun runOver(const ReportData& data) const;
    Route route(Continuation& file) const;

    Lookup m_lookup;
    const Field& m_docdat;
    QString vannr, totnr;
    std::vector<Document> m_documents;
    tmqbrowse* m_grid = nullptr;
    tmqkeyinput* m_from = nullptr;
    Output m_output = Output::Printer;
    PrinterChoice m_printer;
    int van = 0, tot = 0;
    QString m_folder, m_file;
};

} // namespace quendral
