#pragma once

#include <QString>

namespace quendral::kalmuren {

/// What one filled order adds to the loading history.
struct FilledOrder {
    int productTank = 0;
    int productFilled = 0;
    int productWanted = 0;
    int waterTank = 0;
    int waterFilled = 0;
    int waterWanted = 0;
};

/// "999,999 kg".
QString pictureKg(qint64 kg);
template <class Quantity>
QString pictureKg(Quantity kg)
{
    return pictureKg(qint64(kg.rounded().toInt64()));
}

/// The history with a line for the product of the order and, when water was filled, one for the water; each line
/// says when, which tank, what was filled and what was asked.
QString kalmuren_historiek(const QString& history, const FilledOrder& order);

} // namespace quendral::kalmuren
