#pragma once

#include "platform/base/clock.h"
#include "platform/io/ports/byte_port.h"

#include <map>

namespace quendral {

struct SerialTicket;

/// Sends the serial tickets of `prt`, a block every two seconds, and holds a port only while a block goes out.
/// A ticket whose port cannot be opened waits, without holding up those for other ports, and why is told once until the
/// port opens. A copy whose port breaks under it is sent again from its start.
class PrinterLine {
public:
    void start() { CheckSerialPrinter.start(2s); }

private:
    void tick();
    bool openFor(const SerialTicket& ticket);
    void sendBlock(const SerialTicket& ticket);
    void releasePort();

    std::unique_ptr<BytePort> SerialPrinter;
    /// Of the block that goes out. It is of the first ticket for that port.
    int m_port = 0;
    qsizetype m_blockSize = 0;
    /// Per port, what was last told of its failure.
    std::map<int, QString> m_told;
    Timer CheckSerialPrinter{[this] { tick(); }};
    Timer m_release{[this] { releasePort(); }};
};

} // namespace quendral
