#pragma once

#include "settings/frame/settings_pages.h"

namespace quendral {

/// Which printer and layout the tickets get, and how many are printed.
class TicketPages : public SettingsPages {
public:
    using SettingsPages::SettingsPages;

    /// For manual weighings: per firm or per weighing kind, with the witness printer and the docket.
    Layout manualPrinters();
    Layout manualCounts();
    /// The use of the print settings for manual weighings.
    Layout manualSetup();

    /// For the unattended cycle, on one page.
    Layout cyclePrinters();
    /// The same, a ticket at a time.
    Layout cyclePrintersByTicket();
    Layout cycleSetup();

private:
    tmqkeyinput& printer(const QString& caption, QString& setting);
    tmqkeyinput& ticketLayout(const QString& caption, QString& setting);
    tmqspinner& copies(const QString& caption, int& setting);
    Layout printerAndLayout(QString& printerCode, QString& layoutCode);
    /// Ends a line with the printer and layout of the first ticket, unless the indicator names them.
    Layout firstTicket(Across line, QString& printerCode, QString& layoutCode);
    Layout firm(const QString& caption, QString& name, QString& printerCode, QString& layoutCode, QString& second);
    Layout perKind();
    /// Says so while the print settings take the place of the printers on a page.
    Layout overruledBy(const bool& usesPrintSettings);
};

} // namespace quendral
