#pragma once

#include "schema/touchscreen.h"
#include "sim/devices/device.h"

#include <array>

namespace quendral::sim {

/// A touch display on Modbus RTU: numbered screens, fields in holding registers and buttons that stay latched in their
/// coils until the host clears them. It is wired as standardMap() says; the demo's record is that map.
class TouchPanel final : public Device {
public:
    static constexpr int coils = 16;
    static constexpr int registers = 256;

    /// Its registers, coils and screens, as the record of `touchscreen` would give them.
    static Touchscreen standardMap();

    TouchPanel(BytePort& port, int address);

    // What a driver does

    /// Latches a button: coil 1 to 16.
    void press(int coil);
    /// Types into a text field of ten registers, from a register numbered from 40001.
    void type(int first, const QString& text);
    /// Types a number into a field of one register, or two for the weighing number.
    void typeNumber(int first, quint32 value, int width = 1);

    // What a driver sees

    int screen() const { return m_screen; }
    /// 1 Dutch, 2 English, 3 French, 4 German.
    int language() const { return m_language; }
    bool isLatched(int coil) const { return m_coils.at(coil - 1); }
    QString text(int first) const;
    quint32 number(int first, int width = 1) const;
    /// How often the host has reset it.
    int resets = 0;

private:
    void receive(const QByteArray& bytes) override;
    /// The reply to a whole request, or nothing for another slave's.
    QByteArray answer(const QByteArray& request);
    void clear();

    const quint8 m_slave;
    const Touchscreen m_map = standardMap();
    QByteArray m_pending;
    std::array<quint16, registers> m_registers{};
    std::array<bool, coils> m_coils{};
    int m_screen = 0;
    int m_language = 1;
};

} // namespace quendral::sim
