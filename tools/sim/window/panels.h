#pragma once

class QWidget;

namespace quendral::sim {

class BadgeTerminal;
class Indicator;

/// A bridge with its truck and all that is wired to its indicator.
QWidget* bridgePanel(Indicator& indicator);
/// A badge terminal's display, reader, keypad, inputs and outputs.
QWidget* terminalPanel(BadgeTerminal& terminal);

} // namespace quendral::sim
