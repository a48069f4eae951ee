#pragma once

#include "platform/base/date.h"
#include "platform/base/decimal.h"

#include <QColor>

namespace quendral {

class Record;

/// "Weighing kind" as a word: French for "F", else Dutch. Any language but "N" and "F" stands for the user's.
QString WeegSoort(int soort, const QString& taal = {});
/// The same as one sign: "+", "-", "I" or "D".
QString kindSign(int soort);

/// How far a weighing has come, as lists colour it.
enum class WeighingState { Open, Complete, Exported, Faulty };

/// Of any row with `wg_error`, `wg_status`, `wg_transfer`, `wg_gefact` and `wg_livcolbonnr`.
WeighingState stateOf(const Record& weighing);
/// Complete or open, by `wg_status` alone: for the buffer.
WeighingState bufferStateOf(const Record& weighing);

/// A state in words.
QString stateCaption(WeighingState state);

/// The text colour that the settings give a state.
QColor browseColor(WeighingState state);
/// The background of a list's row with this number.
QColor browseBackground(qint64 row);

// Fixed-width formats for export layouts and templates.

/// YYMMDD.
QString UniDat(Date date);
/// The hhmm of "hh:mm:ss".
QString UniTime(const QString& time);
/// The digits of a number without its point, with zeros in front up to the width: 12.5 is "00001250".
QString UniNum(Decimal number, int width, int decimals = 2);

/// "000120" is "120"; of zeros only, nothing is left.
QString RemoveLeadingZeros(const QString& text);

} // namespace quendral
