#pragma once

#include "printing/printers/printer_choice.h"
#include "ui/dialogs/small_dialogs.h"

namespace quendral {

/// Lets the user choose a printer and its tray, and with `pageSetup` its environment too. False when cancelled.
bool choosePrinter(PrinterChoice& choice, bool pageSetup = true);

/// The part of a form that shows a printer and its tray (lade), with the button to choose others. Make it a member of
/// the form and put `layout()` in the form's own.
class tmqprtbstcode : private ControlFactory {
public:
    /// This workstation's printer and number of copies for a document code; shown, it makes the row that it edits. A
    /// change is stored at once.
    tmqprtbstcode(tmqform& form, const QString& bstcode);
    /// A printer and tray of the form's own, with or without an environment.
    tmqprtbstcode(tmqform& form, QString& printer, int& lade, QString* environment = nullptr);

    Layout layout();

private:
    void load_data();
    void choose();
    void save_settings();

    const QString m_bstcode;
    PrinterChoice m_stored;
    QString& m_printer;
    int& m_lade;
    QString* m_environment;
};

/// Sets up one print: printer, tray, copies and pages. Opened by name it takes the report, printer, copies, tray, first
/// page and last page; it then returns the printer's name and leaves the rest in `appl`.
class tmqprsetup final : public SmallDialog {
public:
    explicit tmqprsetup(PrinterChoice start = {}, int firstPage = 0, int lastPage = 0);

    PrinterChoice chosen;
    int van;
    int tot;

private:
    Layout layout() override;
    bool initvar() override;
    void handOver();

    tmqprtbstcode m_printer{*this, chosen.printer, chosen.lade, &chosen.environment};
};

} // namespace quendral
