#pragma once

#include "lib/settings/device_tables.h"

namespace quendral {

/// Indicators, badge readers, touch displays and tag readers are each numbered from 1 to this.
constexpr int lastDevice = 9;

template <typename T>
using PerDevice = Series<T, lastDevice>;

constexpr bool isDeviceNumber(int number)
{
    return number >= 1 && number <= lastDevice;
}

/// Like isDeviceNumber(), but shows `complaint` when it is none.
bool checkDeviceNumber(int number, const QString& complaint);

/// The indicator with these two address characters; 0 when there is none.
int GetAanduider(const QByteArray& slave);
/// The same for the first byte of an RTU frame, which reaches slaves 1 to 9 only.
int GetAanduiderRtu(quint8 slave);
/// The badge reader with these two address characters, or 0.
int GetBadge(const QByteArray& address);
/// The touch display with this slave byte, or 0.
int GetTS(quint8 slave);

} // namespace quendral
