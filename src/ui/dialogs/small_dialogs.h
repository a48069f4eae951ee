#pragma once

#include "ui/forms.h"

namespace quendral {

/// A modal form that anybody may open, and that knows its own name.
class SmallDialog : public tmqform {
protected:
    /// Modal, and outside the user group's rights, unless told otherwise.
    SmallDialog(const QString& formName, QString caption, FormWindowing windowing = {.modal = true},
                FormAccess rights = {.permissions = false});

    /// OK, which Enter presses too, and Cancel.
    Buttons okOnEnter(Hook ok);
};

/// Asks for one value. Arguments: caption, label, initial value. Result: what was typed; empty when cancelled.
class tmqinputbox final : public SmallDialog {
public:
    tmqinputbox() : SmallDialog("tmqinputbox", "Input") {}

private:
    Layout layout() override;
    bool initvar() override;

    Value m_input;
};

/// Shows a text in full. Arguments: text, read-only flag, mask or maximum length. Result: the text; null when
/// cancelled.
class tmqzoom final : public SmallDialog {
public:
    tmqzoom() : SmallDialog("tmqzoom", "Zoom") {}

private:
    Layout layout() override;

    QString m_text;
};

/// Asks for a file name without blanks. Result: the name; empty when cancelled.
class tmqfilename final : public SmallDialog {
public:
    tmqfilename() : SmallDialog("tmqfilename", "Gegevens opslaan") {}

private:
    Layout layout() override;

    QString m_file;
};

/// A month calendar. Argument: the day to start on. Result: the day chosen; null when cancelled.
class tmqcalendar final : public SmallDialog {
public:
    tmqcalendar() : SmallDialog("tmqcalendar", "Datum") {}

private:
    Layout layout() override;
};

/// The version of the program, such as "1.0.0".
QString programVersion();

/// Tells who made the program and which version it is.
class tmqinfo final : public SmallDialog {
public:
    tmqinfo() : SmallDialog("tmqinfo", "Programma info") {}

private:
    Layout layout() override;
};

/// A printer and the number of its paper tray (lade).
struct PrinterAndTray {
    QString printer;
    int lade = 0;
};

/// Runs the system's printer and page set-up dialogs; empty and 0 when they are cancelled.
PrinterAndTray askSystemPrinter();

/// Chooses (kies) a printer, and leaves it in `appl.printer` and `appl.ladenr`: empty and 0 when cancelled.
class tmqkiesprinter final : public SmallDialog {
public:
    explicit tmqkiesprinter(std::function<PrinterAndTray()> ask = askSystemPrinter);

private:
    Layout layout() override;
    bool initvar() override;

    std::function<PrinterAndTray()> m_ask;
    PrinterAndTray m_chosen;
};

} // namespace quendral
