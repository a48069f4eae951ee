#pragma once

class QTabWidget;
class QWidget;

namespace quendral::sim {

class BadgeTerminal;
class Indicator;
class ReceiptPrinter;
class TagReader;

/// A bridge with its truck and all that is wired to its indicator.
QWidget* bridgePanel(Indicator& indicator);
/// A badge terminal's display, reader, keypad, inputs and outputs.
QWidget* terminalPanel(BadgeTerminal& terminal);
/// A tag reader with a button for each tag of the demo's vehicles.
QWidget* tagReaderPanel(TagReader& reader);
/// The paper of a receipt printer, on a tab that comes to the front with each ticket.
void addPrinterPanel(ReceiptPrinter& printer, QTabWidget& tabs);

} // namespace quendral::sim
