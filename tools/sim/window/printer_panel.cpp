/*
 * Shows the tickets of the receipt printer as text. Its timer starts in the constructor and,
 * unlike that of Panel, does not stop when the tab is hidden, so that a new ticket can bring the
 * tab to the front.
 */
#include "lib/translation/translation.h"
#include "sim/devices/receipt_printer.h"
#include "sim/window/panels.h"

#include <QPlainTextEdit>
#include <QTabWidget>

namespace quendral::sim {
namespace {

class PrinterPanel final : public QPlainTextEdit {
public:
    PrinterPanel(ReceiptPrinter& printer, QTabWidget& tabs) : m_printer(printer), m_tabs(tabs)
    {
        setReadOnly(true);
        setFont(QFont("Liberation Mono", 9));
        setLineWrapMode(NoWrap);
        setMinimumWidth(fontMetrics().horizontalAdvance(QString(48, u'0'))); // a line of the roll and the scroll bar
        m_refresh.start(200ms);
    }

private:
    void present()
    {
        // Takes the tickets out of the printer and leaves its list empty, so that each is shown
        // once.
        for (const QString& ticket : std::exchange(m_printer.tickets, {})) {
            appendPlainText(ticket + "\n\n" + QString("~ ").repeated(21) + '\n'); // where the paper is cut
            m_tabs.setCurrentWidget(this);
            // Scrolls to the newest ticket.
            moveCursor(QTextCursor::End);
        }
    }

    ReceiptPrinter& m_printer;
    QTabWidget& m_tabs;
    Timer m_refresh{[this] { present(); }};
};

} // namespace

void addPrinterPanel(ReceiptPrinter& printer, QTabWidget& tabs)
{
    // The tab widget becomes the panel's owner, so the reference to it that the panel keeps stays
    // valid.
    tabs.addTab(new PrinterPanel(printer, tabs), translated("Bonprinter"));
}

} // namespace quendral::sim
