#pragma once

#include "platform/base/clock.h"
#include "platform/io/ports/byte_port.h"

namespace quendral {

struct SerialTicket;

/// Sends the serial tickets of `prt`, a block every two seconds, and holds a port only while a block goes out.
/// A ticket whose port cannot be opened waits, without holding up those for other ports.
class PrinterLine {
public:
    void start() { CheckSerialPrinter.start(2s); }

private:
    void tick();
    bool openFor(const SerialTicket& ticket);
    void sendBlock(SerialTicket& ticket);
    void releasePort();

    std::unique_ptr<BytePort> SerialPrinter;
    Timer CheckSerialPrinter{[this] { tick(); }};
    Timer m_release{[this] { releasePort(); }};
};

} // namespace quendral
