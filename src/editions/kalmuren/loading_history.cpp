/*
 * Appends a finished loading to the history text of a weighing: a product line, then a water line
 * if water was filled.
 */
#include "editions/kalmuren/loading_history.h"

#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "schema/kalmuren_tank.h"

#include <QLocale>

namespace quendral::kalmuren {

QString pictureKg(qint64 kg)
{
    // The English locale groups thousands with commas: 12500 becomes "12,500 kg".
    return QLocale(QLocale::English).toString(kg) + " kg";
}

QString kalmuren_historiek(const QString& history, const FilledOrder& order)
{
    const QString moment = now().toString();
    const QString tank = QString::number(order.productTank).rightJustified(6, '0');
    // An unknown tank leaves the description empty; the line is still written.
    const QString product = find(Kalmuren_tank::code, tank).value_or(Kalmuren_tank()).qt_omschrijving.trimmed();
    // Trimming keeps blank lines from piling up between entries. Tank 7 gives "[7] -> 12,480 kg
    // (gevraagd : 12,500 kg)" after moment and product.
    QString text =
        history.trimmed() + "\r\n" +
        QString("%1 -> %2 [%3] -> %4 (%5 : %6)")
            .arg(moment, product)
            .arg(order.productTank)
            .arg(pictureKg(qint64(order.productFilled)), QString("gevraagd"), pictureKg(qint64(order.productWanted)));
    if (order.waterFilled != 0)
        text += "\r\n" + QString("%1 -> Water [%2] -> %3 (%4 : %5)")
                             .arg(moment)
                             .arg(order.waterTank)
                             .arg(pictureKg(qint64(order.waterFilled)), QString("gevraagd"),
                                  pictureKg(qint64(order.waterWanted)));
    return text;
}

} // namespace quendral::kalmuren
