/*
 * Turns the address in a frame into a device number by searching the configured tables, with 0 for
 * no match, which isDeviceNumber() rejects.
 */
#include "devices/hubs/per_device.h"

#include "lib/interaction/messages.h"

namespace quendral {
namespace {

int deviceAt(const auto& table, const QByteArray& address)
{
    // An empty address is never searched for, as it would match a table row without one. The first
    // match wins.
    for (int number = 1; number <= table.count() && !address.isEmpty(); ++number) {
        if (table[number].address == QLatin1StringView(address))
            return number;
    }
    return 0;
}

} // namespace

bool checkDeviceNumber(int number, const QString& complaint)
{
    if (!isDeviceNumber(number))
        showNotice(complaint);
    return isDeviceNumber(number);
}

int GetAanduider(const QByteArray& slave)
{
    return deviceAt(tSlave, slave);
}

int GetAanduiderRtu(quint8 slave)
{
    // Slave 5 becomes "05", but 12 becomes "012", which matches no two-character address.
    return GetAanduider('0' + QByteArray::number(slave));
}

int GetBadge(const QByteArray& address)
{
    return deviceAt(tBadge, address);
}

int GetTS(quint8 slave)
{
    return deviceAt(tSlaveTS, QByteArray::number(slave).rightJustified(2, '0'));
}

} // namespace quendral
