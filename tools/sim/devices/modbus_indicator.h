#pragma once

#include "devices/frames/frame_reader.h"
#include "devices/frames/modbus.h"
#include "sim/devices/indicator.h"

#include <bitset>

namespace quendral::sim {

/// A Modbus indicator, ASCII or RTU (or TCP, behind a TcpFront), with all that can be wired to it: legal memory,
/// keypad, display, printer, lights, barriers, push buttons and photocells.
class ModbusIndicator final : public Indicator {
public:
    /// A weighing in the legal memory; their numbers count from 1.
    struct StoredWeighing {
        Decimal kg;
        QString moment;
    };

    ModbusIndicator(BytePort& port, IndicatorProtocol protocol, int slave, const Aanduid& wiring);

    const Aanduid wiring;
    Milliseconds barrierTime = 8s;
    /// A read of this register gets an exception reply.
    int refusedRegister = 0;

    std::vector<StoredWeighing> legalMemory;
    /// What came out of the printer, an entry for each time that it was connected.
    QByteArrayList printed;
    /// Sees every request to this indicator.
    std::function<void(const modbus::Message&)> onRequest;
    /// Told each time that bytes of a ticket reach the printer.
    std::function<void()> onPaper;

    // What a driver does

    void pressButton(int number) { setCoil(number == 1 ? wiring.ad_opushb1 : wiring.ad_opushb2, true); }
    /// Types the answer to the input that is being asked and confirms it; false when none is.
    bool keyIn(const QString& text);
    void pressOk() { setCoil(wiring.ad_ook, true); }
    void pressCancel() { setCoil(wiring.ad_ocancel, true); }
    void pressReset() { setCoil(wiring.ad_ireset, true); }
    /// Photocell 1 to 4; they are clear at first.
    void blockPhotocell(int number, bool blocked);

    // What a driver sees

    /// Line 2, 3 or 4, without trailing blanks.
    QString displayLine(int line) const;
    bool asksInput() const { return m_input.has_value(); }
    bool barrierIsOpen(int number) const { return m_barriers.at(number - 1).isActive(); }

    /// Coils count from 1 and registers from 40001; number 0, for "not wired", is off and ignores a write.
    bool coil(int number) const { return m_coils.test(number); }
    /// A ticket through the printer port of an indicator on TCP; it is out when the printer coil is switched off.
    void printOnPort(const QByteArray& text);
    void setCoil(int number, bool on) { m_coils.set(number, on && number > 0); }
    QByteArray registers(int first, int count) const;
    void setRegisters(int first, const QByteArray& bytes);

private:
    static constexpr int coilCount = 256;
    static constexpr int registerCount = 256;

    /// Where the result of a keypad input goes; a `length` of 0 stands for a 32-bit number.
    struct Input {
        int startCoil;
        int result;
        int length;
    };

    void receive(const QByteArray& bytes) override;
    std::optional<modbus::Message> takeRtuRequest(const QByteArray& bytes);
    void serve(const modbus::Message& request);
    /// Nothing for an address that it does not have.
    std::optional<QByteArray> carryOut(const modbus::Message& request);
    std::optional<QByteArray> readCoils(int first, int count) const;

    void sense();
    void coilWritten(int number, bool on);
    void followKeypad(int number, bool on);
    void followLegalMemory(int number, bool on);
    void storeWeighing();
    void clearStoredWeighing();
    qint64 rawWeight() const;
    /// A weight or a count: two registers on ASCII, one on RTU and TCP.
    void setNumber(int first, qint64 value);

    const bool m_rtu;
    /// Numbers take one register.
    const bool m_narrow;
    const quint8 m_slave;
    FrameReader m_asciiReader{':', '\n'};
    QByteArray m_rtuBytes;
    QByteArray m_paper;
    std::bitset<coilCount + 1> m_coils;
    QByteArray m_registers{2 * registerCount, '\0'};
    std::optional<Input> m_input;
    bool m_mustStore = false;
    /// Each runs while its barrier is up.
    std::array<Timer, 2> m_barriers{Timer([] {}), Timer([] {})};
};

} // namespace quendral::sim
