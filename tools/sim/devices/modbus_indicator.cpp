/*
 * Plays the indicator's end of a Modbus line: bytes from the port are cut into requests, each one
 * for this slave is carried out on a set of coils and a block of registers, and a reply goes back.
 * Buttons, photocells and keypad answers change the same coils and registers, so the master finds
 * them at its next read. Weight and barriers are copied in when a request arrives, not when they
 * change. While the printer coil is on, the incoming bytes are also collected as ticket text.
 */
#include "sim/devices/modbus_indicator.h"

#include "platform/base/text.h"

#include <QScopeGuard>

namespace quendral::sim {

using modbus::bigEndian;
using modbus::Function;
using modbus::Message;

namespace {

// A register holds two characters, so the moment of a weighing takes 16 of them.
constexpr int momentRegisters = 8;

bool isWrite(Function function)
{
    return function == Function::WriteCoils || function == Function::WriteRegisters;
}

} // namespace

// The two decimal digits of the slave number go into a frame as they stand.
ModbusIndicator::ModbusIndicator(BytePort& port, IndicatorProtocol protocol, int slave, const Aanduid& wiring)
    : Indicator(port),
      wiring(wiring),
      m_rtu(protocol == IndicatorProtocol::Rtu),
      m_narrow(protocol != IndicatorProtocol::Ascii),
      m_slave(slave / 10 * 16 + slave % 10)
{
    // A photocell coil is on while nothing blocks it, and coils start off.
    for (const int photocell : {1, 2, 3, 4})
        blockPhotocell(photocell, false);
}

// The wire

void ModbusIndicator::printOnPort(const QByteArray& text)
{
    m_paper += text;
    if (onPaper && !text.isEmpty())
        onPaper();
}

void ModbusIndicator::receive(const QByteArray& bytes)
{
    const qsizetype paperBefore = m_paper.size();
    if (coil(wiring.ad_iptk))
        m_paper += bytes;
    // What the indicator answers itself is no ticket.
    const auto tellPaper = qScopeGuard([&] {
        // serve has cut the requests off the paper by now, so growth means that bytes of a ticket
        // came in.
        if (onPaper && m_paper.size() > paperBefore)
            onPaper();
    });
    if (m_rtu) {
        if (const auto request = takeRtuRequest(bytes))
            serve(*request);
        return;
    }
    for (const QByteArray& frame : m_asciiReader.feed(bytes)) {
        if (const auto request = Message::fromAscii(frame))
            serve(*request);
    }
}

/// The master waits for each reply, so a request is always the last thing on the line.
std::optional<Message> ModbusIndicator::takeRtuRequest(const QByteArray& bytes)
{
    constexpr qsizetype shortest = 8;
    constexpr qsizetype longest = 264;
    // Ticket text may stand in front of a request, so each tail of the buffer is tried, from 8
    // bytes up, until its length fits and RTUOk accepts it.
    m_rtuBytes = (m_rtuBytes + bytes).right(longest);
    for (qsizetype size = shortest; size <= m_rtuBytes.size(); ++size) {
        const QByteArray frame = m_rtuBytes.right(size);
        // A write adds a byte count and its values: one coil makes 8 + 1 + 1 = 10 bytes.
        const qsizetype expected = shortest + (isWrite(Function(frame[1])) ? 1 + quint8(frame[6]) : 0);
        if (size == expected && RTUOk(frame)) {
            m_rtuBytes.clear();
            return Message::fromRtu(frame);
        }
    }
    return {};
}

void ModbusIndicator::serve(const Message& request)
{
    const auto framed = [this](const Message& message) { return m_rtu ? message.toRtu() : message.toAscii(); };
    // The request comes off the paper before it is carried out, since switching the printer coil
    // off closes the ticket. Requests for other slaves come off too.
    if (m_paper.endsWith(framed(request)))
        m_paper.chop(framed(request).size());
    if (request.slave != m_slave)
        return;
    // The hook sees the coils and registers as they were before this request.
    if (onRequest)
        onRequest(request);
    // Because this runs before the request is carried out, a weighing that the request asks for is
    // stored at a later request at the earliest.
    sense();
    const auto data = carryOut(request);
    const Message illegalAddress{m_slave, Function(quint8(request.function) | 0x80), "\x02"};
    send(framed(data ? Message{m_slave, request.function, *data} : illegalAddress));
}

std::optional<QByteArray> ModbusIndicator::carryOut(const Message& request)
{
    const int count = request.quantity();
    const int firstCoil = request.address() - wiring.ad_firstcoil + 1;
    const int firstRegister = modbus::firstRegister + request.address();
    const bool hasRegisters = request.address() + count <= registerCount;
    const QByteArray values = request.data.mid(5);

    if (request.function == Function::ReadCoils)
        return readCoils(firstCoil, count);
    // The refusal looks at the first register alone: a read that starts earlier and runs over
    // refusedRegister is answered.
    if (request.function == Function::ReadRegisters && hasRegisters && count <= 125 && firstRegister != refusedRegister)
        return bigEndian(2 * count, 1) + registers(firstRegister, count);
    if (request.function == Function::WriteRegisters && hasRegisters)
        setRegisters(firstRegister, values);
    else if (request.function == Function::WriteCoils && count == 1 && firstCoil >= 1 && firstCoil <= coilCount)
        coilWritten(firstCoil, values.startsWith('\1'));
    else
        return {};
    // These four bytes are the address and the quantity, which Modbus repeats in the reply to a
    // write.
    return request.data.left(4);
}

std::optional<QByteArray> ModbusIndicator::readCoils(int first, int count) const
{
    if (first < 1 || first + count - 1 > coilCount)
        return {};
    // Coils fill each byte from the lowest bit: ten coils take two bytes, and the tenth lands in
    // bit 1 of the second.
    QByteArray bits((count + 7) / 8, '\0');
    for (int at = 0; at < count; ++at)
        bits[at / 8] |= coil(first + at) << at % 8;
    return bigEndian(bits.size(), 1) + bits;
}

QByteArray ModbusIndicator::registers(int first, int count) const
{
    return first < modbus::firstRegister ? QByteArray()
                                         : m_registers.mid(2 * (first - modbus::firstRegister), 2 * count);
}

void ModbusIndicator::setRegisters(int first, const QByteArray& bytes)
{
    const qsizetype at = 2 * (first - modbus::firstRegister);
    // Bytes that do not fit completely are dropped as a whole. Number 0 gives a negative offset,
    // which is how a write to something that is not wired gets ignored.
    if (at >= 0 && at + bytes.size() <= m_registers.size())
        m_registers.replace(at, bytes.size(), bytes);
}

void ModbusIndicator::setNumber(int first, qint64 value)
{
    setRegisters(first, bigEndian(value, m_narrow ? 2 : 4));
}

// The bridge and its surroundings

qint64 ModbusIndicator::rawWeight() const
{
    // With a scale of 20, 12340 kg becomes 617; a scale of zero gives 0 instead of a division by
    // zero.
    return wiring.ad_schaal.isZero() ? 0 : (scale.reading() / wiring.ad_schaal).rounded().toInt64();
}

/// Brings the coils and registers up to date with the world.
void ModbusIndicator::sense()
{
    setCoil(wiring.ad_istbar1, barrierIsOpen(1));
    setCoil(wiring.ad_istbar2, barrierIsOpen(2));
    // A follow display has no bridge: its weight and stability are written to it.
    if (wiring.ad_volgdisplay)
        return;
    // With a scale of 1, 40000 does not fit in a signed register and is reported as overload
    // below; with a scale of 10 it becomes 4000 and fits.
    const bool fits = !m_narrow || rawWeight() == qint16(rawWeight());
    setNumber(wiring.ad_adgw, rawWeight());
    setCoil(wiring.ad_ostab, scale.isStable());
    setCoil(wiring.ad_ooverl, scale.isOverloaded() || !fits);
    if (m_mustStore && scale.isStable() && !scale.isOverloaded() && fits)
        storeWeighing();
}

void ModbusIndicator::coilWritten(int number, bool on)
{
    const bool wasOn = coil(number);
    setCoil(number, on);
    if (on && number == wiring.ad_izero)
        scale.zero();
    if (on && (number == wiring.ad_obar1 || number == wiring.ad_obar2))
        m_barriers[number == wiring.ad_obar1 ? 0 : 1].startOnce(barrierTime);
    if (!on && number == wiring.ad_iptk && !m_paper.isEmpty())
        printed << std::exchange(m_paper, {});
    // Writing 1 again to a weighing coil that is still on must not ask for a second weighing, so a
    // change is needed; the clearing coil works at each write.
    if (on != wasOn || number == wiring.ad_calibiweging_wis)
        followLegalMemory(number, on);
    followKeypad(number, on);
}

void ModbusIndicator::blockPhotocell(int number, bool blocked)
{
    const std::array coils{wiring.ad_ofoto1, wiring.ad_ofoto2, wiring.ad_ofoto3, wiring.ad_ofoto4};
    setCoil(coils.at(number - 1), !blocked);
}

// The legal memory

void ModbusIndicator::followLegalMemory(int number, bool on)
{
    if (number == wiring.ad_calibiweging)
        m_mustStore = on;
    // This empties the result registers, so an earlier weighing cannot be taken for the new one;
    // legalMemory keeps its entries.
    if (on && (number == wiring.ad_calibiweging || number == wiring.ad_calibiweging_wis))
        clearStoredWeighing();
}

void ModbusIndicator::clearStoredWeighing()
{
    setNumber(wiring.ad_ralibivolgnummer, 0);
    setNumber(wiring.ad_ralibigewicht, 0);
    setRegisters(wiring.ad_ralibidatumuur, QByteArray(2 * momentRegisters, '\0'));
}

/// On ASCII the record is in kilograms and the coil stays on; on RTU it is in scale units and the coil drops.
void ModbusIndicator::storeWeighing()
{
    m_mustStore = false;
    legalMemory.push_back({scale.reading(), now().toString().left(2 * momentRegisters)});
    setNumber(wiring.ad_ralibivolgnummer, std::ssize(legalMemory));
    setNumber(wiring.ad_ralibigewicht, m_narrow ? rawWeight() : scale.reading().toInt64());
    setRegisters(wiring.ad_ralibidatumuur, legalMemory.back().moment.toLatin1());
    if (m_rtu)
        setCoil(wiring.ad_calibiweging, false);
}

// Keypad and display

void ModbusIndicator::followKeypad(int number, bool on)
{
    // An input ends when the reset coil goes on or when its own start coil goes off.
    if (m_input && number == (on ? wiring.ad_irsinput : m_input->startCoil))
        m_input.reset();
    const Input inputs[] = {
        {wiring.ad_istinput, wiring.ad_adipnr, wiring.ad_alfainput ? 16 : 0},
        {wiring.ad_istprod, wiring.ad_adipprod, 0},
        {wiring.ad_istoorsp, wiring.ad_adipoorsp, 0},
        {wiring.ad_istm3, wiring.ad_adipm3, wiring.ad_ipm3bt},
        {wiring.ad_istwrf, wiring.ad_adipwrf, wiring.ad_ipwfbt},
        {wiring.ad_istklt, wiring.ad_adipklt, wiring.ad_ipkltbt},
    };
    if (const auto* input = std::ranges::find(inputs, number, &Input::startCoil); on && input != std::end(inputs)) {
        m_input = *input;
        // Status 0 stands while the question is open; keyIn makes it 1 once the result is in
        // place.
        setRegisters(wiring.ad_adipstatus, bigEndian(0, 4));
    }
}

bool ModbusIndicator::keyIn(const QString& text)
{
    const auto input = std::exchange(m_input, {});
    if (!input)
        return false;
    // A number fills two registers, high half first: "1234" gives 0 and 1234, and text that is no
    // number gives 0.
    setRegisters(input->result,
                 input->length > 0 ? toWindows1252(padRight(text, input->length)) : bigEndian(text.toUInt(), 4));
    setRegisters(wiring.ad_adipstatus, bigEndian(1, 4));
    return true;
}

QString ModbusIndicator::displayLine(int line) const
{
    const std::array lines{wiring.ad_addsp2, wiring.ad_addsp3, wiring.ad_addsp4};
    // Ten registers hold 20 characters; those never written contain zero bytes, which are removed
    // before the blanks are trimmed.
    return trimRight(fromWindows1252(registers(lines.at(line - 2), 10)).remove(QChar::Null));
}

} // namespace quendral::sim
