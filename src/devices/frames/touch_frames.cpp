#include "devices/frames/touch_frames.h"

#include "devices/frames/modbus.h"
#include "devices/hubs/gse.h"
#include "platform/base/text.h"

namespace quendral {

using modbus::bigEndian;
using modbus::Function;
using modbus::Message;

namespace {

// What the command register understands.
constexpr int showScreen = 2;
constexpr int switchLanguage = 7;

constexpr int textRegisters = 10;

struct FieldPlace {
    int Touchscreen::*first;
    int registers;
};

/// In the order of TouchField.
constexpr std::array<FieldPlace, 11> fieldPlaces{{
    {&Touchscreen::ts_adnrplaat, textRegisters},
    {&Touchscreen::ts_adprod, 1},
    {&Touchscreen::ts_adtrsp, textRegisters},
    {&Touchscreen::ts_adweegnr, 2},
    {&Touchscreen::ts_adkltnr, 1},
    {&Touchscreen::ts_adkltnaam, textRegisters},
    {&Touchscreen::ts_adbstnr, 1},
    {&Touchscreen::ts_adbstnaam, textRegisters},
    {&Touchscreen::ts_admeld1, textRegisters},
    {&Touchscreen::ts_admeld2, textRegisters},
    {&Touchscreen::ts_admeld3, textRegisters},
}};

/// In the order of TouchButton.
constexpr std::array buttonCoils{
    &Touchscreen::ts_clmelding,  &Touchscreen::ts_clnrplaat, &Touchscreen::ts_clprod,     &Touchscreen::ts_cltrsp,
    &Touchscreen::ts_clstartman, &Touchscreen::ts_clweegnr,  &Touchscreen::ts_clkeuzewg1, &Touchscreen::ts_clkeuzewg2,
    &Touchscreen::ts_clkltlst,   &Touchscreen::ts_clklt,     &Touchscreen::ts_clbstlst,   &Touchscreen::ts_clbst,
    &Touchscreen::ts_clcancel,
};

} // namespace

CodeFuncRTU::CodeFuncRTU(int t) : m_map(gse.touch.RegsTS(t)), m_slave(tSlaveTS[t].address.toUShort()) {}

QByteArray CodeFuncRTU::writeCoil(int coil, bool on) const
{
    if (coil < 1)
        return {};
    return Message{m_slave, Function::WriteCoil, bigEndian(coil - 1, 2) + bigEndian(on ? 0xFF00 : 0, 2)}.toRtu();
}

QByteArray CodeFuncRTU::writeRegisters(int first, const QByteArray& values) const
{
    if (first < modbus::firstRegister)
        return {};
    const int count = static_cast<int>(values.size()) / 2;
    return Message::write(m_slave, Function::WriteRegisters, first - modbus::firstRegister, count, values).toRtu();
}

QByteArray CodeFuncRTU::SLS(int screen) const
{
    return writeRegisters(m_map.ts_adstat2, bigEndian(screen, 2));
}

QByteArray CodeFuncRTU::SHS() const
{
    return writeRegisters(m_map.ts_adstat1, bigEndian(showScreen, 2));
}

QByteArray CodeFuncRTU::SLT(const QString& language) const
{
    static const QHash<QString, int> codes{{"E", 2}, {"F", 3}, {"D", 4}};
    return writeRegisters(m_map.ts_adstat2, bigEndian(codes.value(language, 1), 2));
}

QByteArray CodeFuncRTU::SHT() const
{
    return writeRegisters(m_map.ts_adstat1, bigEndian(switchLanguage, 2));
}

QByteArray CodeFuncRTU::RCL() const
{
    return Message::read(m_slave, Function::ReadCoils, 0, 16).toRtu();
}

QByteArray CodeFuncRTU::ACL() const
{
    return writeCoil(m_map.ts_clreset, true);
}

QByteArray CodeFuncRTU::DCL(TouchButton button) const
{
    return writeCoil(m_map.*buttonCoils.at(static_cast<size_t>(button)), false);
}

QByteArray CodeFuncRTU::RAD(TouchField field) const
{
    const auto [first, registers] = fieldPlaces.at(static_cast<size_t>(field));
    if (m_map.*first < modbus::firstRegister)
        return {};
    return Message::read(m_slave, Function::ReadRegisters, m_map.*first - modbus::firstRegister, registers).toRtu();
}

QByteArray CodeFuncRTU::WAD(TouchField field, const QString& value) const
{
    const auto [first, registers] = fieldPlaces.at(static_cast<size_t>(field));
    const int width = 2 * registers;
    if (registers == textRegisters)
        return writeRegisters(m_map.*first, toWindows1252(padRight(value, width)));
    const qint64 number = value.trimmed().toLongLong();
    return writeRegisters(m_map.*first, bigEndian(number >> 8 * width == 0 ? number : 0, width));
}

} // namespace quendral
