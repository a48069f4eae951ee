#pragma once

namespace quendral {

class Script;

/// Gives a script, as in the support window, the routines that no screen calls:
///
/// - `weegCorrect()` and `WeegProd()` refresh the derived fields of all weighings.
/// - `CopyProd()` makes an incoming and an outgoing product of each general one.
/// - `LesVarnol()` makes badges from a file with lines "transporter;number;plate".
/// - `createviewlfs100()` makes the SQL view `lfs100` of production and weighings, for outside programs.
/// - `read_log(time)` writes commlog.txt to log2.txt, newest line first, back to a time "hh:mm:ss".
/// - `ModbusOK(frame)` checks the LRC of a Modbus ASCII frame, and `testLen(text)` shows a length.
void bindWeighingMaintenance(Script& script);

} // namespace quendral
