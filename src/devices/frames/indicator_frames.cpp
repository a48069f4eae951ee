/*
 * Builds the commands for an indicator and reads the values out of its replies. CodeFunc takes the
 * slave number from tSlave and the register map from gse; its coil and register commands come down
 * to a Message that is written out as Modbus ASCII. DeCodeFunc finds the device by the address in
 * the reply and applies the scale of the same map in the other direction. DSP() also sets flags in
 * appl and gse, so calling it has an effect even when its frame is not used.
 */
#include "devices/frames/indicator_frames.h"

#include "devices/hubs/gse.h"
#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "platform/base/text.h"

namespace quendral {

using modbus::Function;
using modbus::Message;

namespace {

constexpr int displayWidth = 20;
constexpr int mostCoilsPerRead = 255;
/// The hub accepts commands for this slave, and never sends them.
constexpr quint8 nobody = 0x99;
/// Where the data of a register reply begin: after the colon, slave, function and byte count.
constexpr int dataStart = 7;

void trace(const QString& text)
{
    if (appl.debug)
        showNotice(text);
}

} // namespace

// The two decimal digits of the address go into the frame as they stand.
CodeFunc::CodeFunc(int n) : m_n(n), m_map(gse.Regs(n)), m_slave(tSlave[n].address.toUShort(nullptr, 16)) {}

QByteArray CodeFunc::switchCoil(int coil, bool on, int firstAddress) const
{
    // A coil that is not wired stops here; coil 0 would otherwise become address -1.
    if (coil < 1) {
        showNotice("INVALID COIL");
        return {};
    }
    if (coil > lastHardwareCoil)
        return commandMark::internalCoil + tSlave[m_n].address.toLatin1() + (on ? '+' : '-') + QByteArray::number(coil);
    // Coils count from 1 and addresses from 0: coil 5 with a first address of 0 is address 4. The
    // one value byte is 1 for on and 0 for off.
    return Message::write(m_slave, Function::WriteCoils, firstAddress + coil - 1, 1, QByteArray(1, on)).toAscii();
}

QByteArray CodeFunc::writeRegisters(int first, const QByteArray& values) const
{
    if (first < modbus::firstRegister)
        return {};
    // Two bytes fill a register, so the 20 characters of a display line take 10.
    const int count = static_cast<int>(values.size() + 1) / 2;
    return Message::write(m_slave, Function::WriteRegisters, first - modbus::firstRegister, count, values).toAscii();
}

// Negative values go out in two's complement, high byte first: 1 and -1 in width 2 give 00 01 FF
// FF, which is two registers. Bytes above the width are lost, so 70000 in width 2 would arrive as
// 4464.
QByteArray CodeFunc::writeNumbers(int first, const QList<qint64>& values, int width) const
{
    QByteArray bytes;
    for (const qint64 value : values)
        bytes += modbus::bigEndian(value, width);
    return writeRegisters(first, bytes);
}

QByteArray CodeFunc::RRS(int first, int count) const
{
    if (first < modbus::firstRegister)
        return {};
    return Message::read(m_slave, Function::ReadRegisters, first - modbus::firstRegister, count).toAscii();
}

// clang-format off
QByteArray CodeFunc::OBR(int barrier) const { return switchCoil(barrier == 1 ? m_map.ad_obar1 : m_map.ad_obar2, true); }
QByteArray CodeFunc::ZGW() const { return SCL(m_map.ad_izero); }
QByteArray CodeFunc::DGW() const { return switchCoil(m_map.ad_izero, false); }
QByteArray CodeFunc::SCL(int coil) const { return switchCoil(coil, true, m_map.ad_firstcoil); }
QByteArray CodeFunc::DCL(int coil) const { return switchCoil(coil, false, m_map.ad_firstcoil); }
QByteArray CodeFunc::RAN(int coil) const { return switchCoil(coil, true); }
QByteArray CodeFunc::RPD() const { return RAN(m_map.ad_istprod); }
QByteArray CodeFunc::ROS() const { return RAN(m_map.ad_istoorsp); }
QByteArray CodeFunc::RSB() const { return RAN(m_map.ad_irsinput); }
QByteArray CodeFunc::RCP() const { return Message::read(m_slave, Function::ReadCoils, 0, mostCoilsPerRead).toAscii(); }

QByteArray CodeFunc::SRA(const QString& text, int first) const { return writeRegisters(first, toWindows1252(text)); }
QByteArray CodeFunc::SRS(int first, const QList<qint64>& values) const { return writeNumbers(first, values, 2); }
QByteArray CodeFunc::S32(int first, const QList<qint64>& values) const { return writeNumbers(first, values, 4); }
QByteArray CodeFunc::RBA() const { return RAA(m_map.ad_adipnr); }
QByteArray CodeFunc::RPA() const { return RAA(m_map.ad_adipprod); }
QByteArray CodeFunc::ROA() const { return RAA(m_map.ad_adipoorsp); }
// A 32-bit zero covers two registers, the same pair that RRG() reads.
QByteArray CodeFunc::RAA(int first) const { return S32(first, {0}); }

QByteArray CodeFunc::RGW() const { return RRG(m_map.ad_adgw); }
QByteArray CodeFunc::R16(int number) const { return RRS(number, 1); }
QByteArray CodeFunc::RRG(int first) const { return RRS(first, 2); }
QByteArray CodeFunc::RBR() const { return RRS(m_map.ad_adipnr, 8); }
QByteArray CodeFunc::RSR() const { return RRG(m_map.ad_adipstatus); }
QByteArray CodeFunc::RPR() const { return RRG(m_map.ad_adipprod); }
QByteArray CodeFunc::ROR() const { return RRG(m_map.ad_adipoorsp); }
QByteArray CodeFunc::RPG() const { return RRG(m_map.ad_adprgw); }
QByteArray CodeFunc::PRS() const { return RRS(m_map.ad_addbt, 6); }
// clang-format on

QByteArray CodeFunc::RBD() const
{
    trace("Read Badge");
    return RAN(m_map.ad_istinput);
}

QByteArray CodeFunc::RCS() const
{
    if (m_map.ad_volgdisplay) {
        const int coil = m_map.ad_ooverl;
        return coil < 1 ? QByteArray() : Message::read(m_slave, Function::ReadCoils, coil - 1, 1).toAscii();
    }
    // A setting outside 1 to 255 falls back to 255: 64 reads 64 coils, 0 or 300 reads 255.
    const int wanted = sysvar.gse_coils_rcl;
    const int count = wanted >= 1 && wanted <= mostCoilsPerRead ? wanted : mostCoilsPerRead;
    return Message::read(m_slave, Function::ReadCoils, m_map.ad_firstcoil, count).toAscii();
}

QByteArray CodeFunc::DSP(const QString& text, int line) const
{
    // The flags are raised before it is known whether the line has a register. A blank text raises
    // errorshown too, but not ErrMess.
    if (line == sysvar.dsperror)
        appl.errorshown = true;
    if ((line == 3 || line == sysvar.dsperror) && !isBlank(text))
        gse[m_n].ErrMess = true;

    // The slave is changed in a copy, so that this object keeps addressing its indicator.
    CodeFunc display = *this;
    if (m_map.ad_gdsp)
        display.m_slave = nobody;
    // value() gives 0 for a line outside 2 to 4, and writeRegisters() answers that with an empty
    // command.
    const QList lines{m_map.ad_addsp2, m_map.ad_addsp3, m_map.ad_addsp4};
    return display.SRA(padRight(text, displayWidth), lines.value(line - 2));
}

QByteArray CodeFunc::SWG(Decimal kg) const
{
    // With a scale of 0.5, 100 kg is written as 200. Zero is ruled out first, because the scale is
    // the divisor.
    return m_map.ad_schaal.isZero() ? QByteArray() : S32(m_map.ad_adgw, {(kg / m_map.ad_schaal).rounded().toInt64()});
}

QByteArray CodeFunc::RAR(int first, int length) const
{
    // Two characters share a register, so 15 characters need 8; with gse650 set, the length itself
    // is the count.
    const QByteArray frame = RRS(first, sysvar.gse650 ? length : (length + 1) / 2);
    trace("RAR : " + frame);
    return frame;
}

QByteArray CodeFunc::STS() const
{
    if (m_map.ad_ctype == "C")
        return RRS(m_map.ad_adcalst, 8);
    return m_map.ad_ctype == "P" ? RRS(m_map.ad_adprstatus, 3) : QByteArray();
}

QByteArray CodeFunc::printerText(const QByteArray& text) const
{
    return commandMark::printerText + tSlave[m_n].address.toLatin1() + text;
}

// The weight-poll mark is looked for in the whole reply, since m_frame begins at the colon. m_n is
// worked out from m_frame, so m_frame must stay declared before it in the class.
DeCodeFunc::DeCodeFunc(const QByteArray& reply)
    : m_frame(reply.mid(reply.indexOf(':'))),
      m_weightPoll(reply.startsWith(commandMark::weightPoll)),
      m_n(GetAanduider(m_frame.mid(1, 2)))
{
}

quint64 DeCodeFunc::number(int position, int digits) const
{
    // Positions count hex characters, not bytes: the slave is at 1, the function at 3, the byte
    // count at 5 and the data at 7. A position past the end reads as 0.
    return m_frame.mid(position, digits).toULongLong(nullptr, 16);
}

Function DeCodeFunc::function() const
{
    return static_cast<Function>(number(3, 2));
}

std::optional<quint64> DeCodeFunc::value(int digits) const
{
    // An exception reply carries another function number, and so gives no value.
    return function() == Function::ReadRegisters ? std::optional(number(dataStart, digits)) : std::nullopt;
}

std::optional<Decimal> DeCodeFunc::scaled(std::optional<qint64> raw) const
{
    if (!raw || !isDeviceNumber(m_n) || gse.Regs(m_n).ad_schaal.isZero())
        return {};
    return Decimal(*raw) * gse.Regs(m_n).ad_schaal;
}

std::optional<Decimal> DeCodeFunc::WG() const
{
    return scaled(RG());
}

std::optional<Decimal> DeCodeFunc::WGS() const
{
    return scaled(R16());
}

std::optional<qint64> DeCodeFunc::RG() const
{
    if (isDeviceNumber(m_n) && tSlave[m_n].prot != IndicatorProtocol::Ascii)
        return R16();
    const auto raw = value(8);
    // Narrowing to 32 bits brings the sign back: FFFFFFF6 becomes -10 instead of 4294967286.
    return raw ? std::optional<qint64>(static_cast<qint32>(*raw)) : std::nullopt;
}

std::optional<qint64> DeCodeFunc::R16() const
{
    const auto raw = value(4);
    return raw ? std::optional<qint64>(static_cast<qint16>(*raw)) : std::nullopt;
}

std::optional<qint64> DeCodeFunc::IP() const
{
    return value(8);
}

std::optional<QString> DeCodeFunc::AIP(int length) const
{
    if (function() != Function::ReadRegisters)
        return {};
    // Never more than the reply carries, or the check digits would pass for a character.
    const int carried = static_cast<int>(number(5, 2));
    // A character takes two hex digits: of 16 bytes carried, a length of 15 takes 30 digits and
    // leaves the last byte out.
    return fromWindows1252(QByteArray::fromHex(m_frame.mid(dataStart, 2 * std::min(length, carried))));
}

bool DeCodeFunc::decodeCoils() const
{
    if (function() != Function::ReadCoils || !isDeviceNumber(m_n))
        return false;
    gse.decodecoils(m_n, m_frame);
    return true;
}

bool DeCodeFunc::echoes(const QByteArray& command) const
{
    // The colon and six bytes in hex: slave, function, address and quantity. The value byte that
    // follows in the command is not compared, so setting and clearing the same coil are confirmed
    // alike.
    constexpr int upToQuantity = 13;
    return function() == Function::WriteCoils &&
           m_frame.left(upToQuantity).toUpper() == command.mid(command.indexOf(':'), upToQuantity);
}

} // namespace quendral
