#pragma once

class QTabWidget;
class QWidget;

namespace quendral::sim {

class BadgeTerminal;
class Indicator;
class ReceiptPrinter;
class TagReader;
class TcpBadgeTerminal;
class TouchPanel;
class Yard;

/// A bridge with its truck and all that is wired to its indicator.
QWidget* bridgePanel(Indicator& indicator);
/// A badge terminal's display, reader, keypad, inputs and outputs.
QWidget* terminalPanel(BadgeTerminal& terminal);
/// A tag reader with a button for each tag of the demo's vehicles.
QWidget* tagReaderPanel(TagReader& reader);
/// A badge terminal on TCP: its display, a badge to present and the answer to it.
QWidget* tcpTerminalPanel(TcpBadgeTerminal& terminal);
/// The gate, barriers and lights of a yard, and where its truck stands.
QWidget* yardPanel(Yard& yard);
/// A touch display's screen, message, fields and buttons.
QWidget* touchPanel(TouchPanel& panel);
/// The paper of a receipt printer, on a tab that comes to the front with each ticket.
void addPrinterPanel(ReceiptPrinter& printer, QTabWidget& tabs);

} // namespace quendral::sim
