/*
 * Offers the installed printers as a list of ticks and saves the ticked ones as the workstation's
 * list.
 */
#include "printing/form_names.h"
#include "printing/printers/printer_list.h"
#include "printing/setup/setup_forms.h"
#include "ui/dialogs/small_dialogs.h"

namespace quendral {
namespace {

/// Lets the user tick the installed printers that belong on the workstation's list.
class tmqloadprinters final : public SmallDialog {
public:
    tmqloadprinters() : SmallDialog("tmqloadprinters", "Setup printers") { windowing.preferredSize = {420, 300}; }

private:
    const std::vector<ListedPrinter> m_installed = printersToList();
    std::vector<Tick> m_ticks;

    Layout layout() override
    {
        // The ticks follow the order of m_installed, because write() pairs the two by index. Every
        // printer starts ticked.
        for (const ListedPrinter& printer : m_installed)
            m_ticks.push_back({.text = printer.name, .ticked = true});
        return Column{tickList("Printers", m_ticks), Buttons{okButton([this] { write(); })}};
    }

    void write() const
    {
        std::vector<ListedPrinter> ticked;
        for (std::size_t i = 0; i < m_ticks.size(); ++i) {
            if (m_ticks[i].ticked)
                ticked.push_back(m_installed[i]);
        }
        savePrinterList(ticked);
        // Saving changes only the file, so the list in memory is read again. No dialog is allowed,
        // as this form may itself have been opened by loadPrinters.
        loadPrinters(true);
    }
};

} // namespace

void registerPrinterList()
{
    registerForm<tmqloadprinters>(forms::tmqloadprinters);
}

} // namespace quendral
