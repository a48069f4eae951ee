// The hub's picture of each indicator's coils and registers.

#include "devices/frames/modbus.h"
#include "devices/hubs/gse.h"
#include "lib/interaction/messages.h"
#include "platform/base/text.h"

#include <span>

namespace quendral {
namespace {

/// The coils that are on in a reply; nothing when its data are cut short or not hexadecimal.
std::optional<std::set<int>> coilsOf(const QByteArray& reply)
{
    const int byteCount = reply.mid(5, 2).toInt(nullptr, 16);
    const QByteArray bytes = QByteArray::fromHex(reply.mid(7, 2 * byteCount));
    // fromHex() skips characters that are not hexadecimal, so the bytes are turned back into text
    // and compared: that shows damage as well as missing data.
    if (bytes.size() != byteCount || bytes.toHex() != reply.mid(7, 2 * byteCount).toLower())
        return {};
    std::set<int> on;
    for (int bit = 0; bit < std::min(8 * byteCount, lastHardwareCoil); ++bit) {
        // The lowest bit of the first byte is coil 1, so a first byte of 05 switches on coils 1
        // and 3. Bits past lastHardwareCoil are passed over, since the internal coils use those
        // numbers.
        if (bytes[bit / 8] >> bit % 8 & 1)
            on.insert(bit + 1);
    }
    return on;
}

std::optional<size_t> mirrorPosition(int number)
{
    // Callers index the mirror with this position without a further check, so a number outside it
    // must give none.
    const int position = number - modbus::firstRegister;
    return position >= 0 && position < mirroredRegisters ? std::optional<size_t>(position) : std::nullopt;
}

Value refuseRegisterRead(const QString& reason)
{
    showNotice("GSE.Register_value() : " + reason);
    return {};
}

QString textOf(std::span<const int> registers)
{
    QByteArray bytes;
    // Each register holds two characters, high byte first: 0x4142 gives "AB", and 0x4100 gives "A"
    // because zero characters are removed.
    for (const int value : registers)
        bytes += modbus::bigEndian(value, 2);
    return fromWindows1252(bytes).remove(QChar::Null);
}

QString coilList(const std::set<int>& coils)
{
    QString list = "COILS : ";
    for (const int coil : coils)
        list += QString(" [%1]").arg(coil);
    return list;
}

} // namespace

void tmqgsecom::decodecoils(int n, const QByteArray& reply)
{
    std::set<int>& coils = m_indicators[n].Coils;
    // Hardware coils go off before the reply is examined, so none stays on from an earlier poll
    // when the reply cannot be read.
    std::erase_if(coils, [](int coil) { return coil <= lastHardwareCoil; });
    if (Regs(n).ad_volgdisplay) {
        // A follow display is asked for its overload coil alone.
        if (reply.mid(7, 2) == "01" && Regs(n).ad_ooverl > 0)
            coils.insert(Regs(n).ad_ooverl);
    } else if (auto read = coilsOf(reply)) {
        // Starts from the internal coils, which the reply does not carry; otherwise each poll
        // would wipe what switchInternalCoil had set.
        coils = m_indicators[n].coils_intern;
        coils.merge(*read);
    } else {
        return;
    }
    network.writecoils(n, coils);
}

bool tmqgsecom::get_coil(int n, int coil) const
{
    return isNetworkClient() ? network.readcoil(n, coil) : m_indicators[n].Coils.contains(coil);
}

bool tmqgsecom::readCoil(int n, int Aanduid::*coil, const QString& reader, const QString& unwired) const
{
    if (!checkDeviceNumber(n, "Ongeldige aanduider (" + reader + ')'))
        return false;
    // This does not end the call: Coils holds numbers from 1 up, so an unwired coil gives the
    // notice and then reads as off.
    if (Regs(n).*coil <= 0)
        showNotice(unwired);
    return m_indicators[n].Coils.contains(Regs(n).*coil);
}

bool tmqgsecom::stable(int n) const
{
    // Needs the stability coil on and the ad_oscale coil off.
    return readCoil(n, &Aanduid::ad_ostab, "Stability", "Ongeldige register (Stability)") &&
           !m_indicators[n].Coils.contains(Regs(n).ad_oscale);
}

bool tmqgsecom::overload(int n) const
{
    return readCoil(n, &Aanduid::ad_ooverl, "Overload", "Ongeldige Register (Overload)");
}

bool tmqgsecom::pushbutton(int n, int button) const
{
    // A button that the indicator lacks counts as not pressed, without the notice from readCoil; a
    // bad device number goes on to the check there. Any button other than 1 means the second.
    if (isDeviceNumber(n) && !(button == 1 ? Regs(n).ad_pushb1 : Regs(n).ad_pushb2))
        return false;
    return readCoil(n, button == 1 ? &Aanduid::ad_opushb1 : &Aanduid::ad_opushb2, "PushButton",
                    "Ongeldige register (PushButton)");
}

bool tmqgsecom::lights(int n, TrafficLight light) const
{
    // In the order of TrafficLight, whose value is the index.
    constexpr std::array coils{&Aanduid::ad_ilichtiv, &Aanduid::ad_ilichtia, &Aanduid::ad_ilichtuv,
                               &Aanduid::ad_ilichtua};
    return readCoil(n, coils.at(static_cast<size_t>(light)), "Lights", "Ongeldige Register (Lights)");
}

QString tmqgsecom::fotocells(int n, int other) const
{
    const int wiredTo = other != 0 ? other : n;
    const Aanduid& map = Regs(wiredTo);
    QString cells;
    // A photocell without a coil number reads as 0; with the first and third on, the result is
    // "1010".
    for (const int coil : {map.ad_ofoto1, map.ad_ofoto2, map.ad_ofoto3, map.ad_ofoto4})
        cells += m_indicators[wiredTo].Coils.contains(coil) ? u'1' : u'0';
    return cells;
}

bool tmqgsecom::bridgeIsFree(int n) const
{
    // The same limit as in bridgeWeighs, on either side of zero: with a zero weight of 20, a
    // reading of -10 is free too.
    return m_indicators[n].Weight.kg.abs() <= Regs(n).ad_nulgewicht;
}

Value tmqgsecom::register_value(int n, int number, const QString& type) const
{
    const bool isNumber = sameName(type.left(3), "int");
    // The size counts bits for a number but registers for a text, so "Chr16" spans 16 registers
    // and up to 32 characters. A size that is not a number becomes 0 and is refused below.
    const int size = type.mid(3).toInt();
    if (!isNumber && !sameName(type.left(3), "chr"))
        return refuseRegisterRead("ongeldige parameter type");
    if (isNumber && size != 16 && size != 32)
        return refuseRegisterRead("ongeldige parameter lengte (N)");
    if (size <= 0)
        return refuseRegisterRead("ongeldige parameter lengte (C)");

    const auto first = mirrorPosition(number);
    const bool isPair = isNumber && size == 32;
    if (!first || (isPair && !mirrorPosition(number + 1)))
        return refuseRegisterRead("ongeldig register");

    const auto registers = std::span(m_indicators[n].Register).subspan(*first);
    if (!isNumber)
        return textOf(registers.first(std::min<size_t>(size, registers.size())));
    // The high register comes first: 1 and 2 give 65538. The factor is 64 bits wide because a high
    // register of 40000 would overflow a 32-bit int.
    return isPair ? registers[0] * qint64{65536} + registers[1] : registers[0];
}

void tmqgsecom::setRegister(int n, int number, int value)
{
    if (const auto position = mirrorPosition(number))
        m_indicators[n].Register[*position] = value;
}

void tmqgsecom::registerclear(int n, std::optional<int> number)
{
    if (number)
        setRegister(n, *number, 0);
    else
        m_indicators[n].Register = {};
}

void ShowCoils(int n, CoilDisplay how)
{
    if (how == CoilDisplay::Notice)
        showNotice(coilList(gse[n].Coils));
    else
        Dsp_Message(coilList(gse[n].Coils));
}

void tsShowCoils(int t)
{
    Dsp_Message(coilList(gse.touch[t].tsCoils));
}

} // namespace quendral
