#pragma once

#include "platform/io/ports/memory_ports.h"

#include <QByteArrayList>

namespace quendral {

struct BadgeReaderSetup;
struct IndicatorSetup;

/// Empty hubs and ports in memory, for as long as it lives. Make it after the dossier.
class TestDevices {
public:
    TestDevices();
    ~TestDevices();

    /// Indicator `n` as slave `n`: the weight at 40001 on scale 1, coil 1 for stable and coil 2 for overload.
    static IndicatorSetup& addIndicator(int n);
    /// Badge reader `n` at address `n`.
    static BadgeReaderSetup& addReader(int n);

    MemoryPorts ports;
};

/// The far end of a port, played by a test.
class ScriptedDevice {
public:
    ScriptedDevice(MemoryPorts& ports, const QString& name);
    ~ScriptedDevice() { m_port.onReceive = {}; }

    void say(const QByteArray& bytes) { m_port.write(bytes); }

    /// One entry for each write of the program.
    QByteArrayList heard;
    /// The answers to the next writes; an empty one, or none, is silence.
    QByteArrayList answers;

private:
    BytePort& m_port;
};

/// A Modbus frame around its bytes in hexadecimal: `asciiFrame("01 03 02 002A")`.
QByteArray asciiFrame(const QByteArray& hex);
QByteArray rtuFrame(const QByteArray& hex);

} // namespace quendral
