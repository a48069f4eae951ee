/*
 * Turns a client's text frames into Modbus ASCII requests and the indicator's replies back into
 * text. receive collects bytes and cuts them into frames, serve decodes a frame and passes a
 * request through the inner port, and the indicator's write to that port comes back in reply,
 * which matches it with m_request. One request is outstanding at a time: a newer one takes the
 * place of the older. Ticket frames are answered here and never reach the indicator.
 */
#include "sim/devices/tcp_translator.h"

#include "devices/frames/modbus.h"

namespace quendral::sim {

using modbus::Function;
using modbus::Message;

namespace {

constexpr QByteArrayView frameEnd{"\r\x03"};
/// A ticket longer than this is refused.
constexpr int longestTicket = 4000;
constexpr int coilCount = 256;

int number(const QByteArray& digits)
{
    // Text that is not hexadecimal gives 0, without an error.
    return digits.toInt(nullptr, 16);
}

/// The two bytes of each word change places, both ways.
QByteArray exchangeBytes(QByteArray digits)
{
    // Works on groups of four hex digits: "12345678" becomes "34127856". A rest of fewer than four
    // digits stays as it is.
    for (qsizetype at = 0; at + 4 <= digits.size(); at += 4)
        digits = digits.left(at) + digits.mid(at + 2, 2) + digits.mid(at, 2) + digits.mid(at + 4);
    return digits;
}

} // namespace

/// The indicator's side of its cable: what it sends goes to the front.
class TcpTranslator::InnerPort final : public BytePort {
public:
    explicit InnerPort(TcpTranslator& translator) : m_translator(translator) {}

    void open() override {}
    void close() override {}
    bool isOpen() const override { return true; }
    void write(const QByteArray& bytes) override { m_translator.reply(bytes); }
    void pass(const QByteArray& bytes) { deliver(bytes); }

private:
    TcpTranslator& m_translator;
};

TcpTranslator::TcpTranslator(int slave) : m_slave(slave), m_port(std::make_unique<InnerPort>(*this)) {}

// Defined here because the unique_ptr needs the whole of InnerPort to delete it, and the header
// merely declares that class.
TcpTranslator::~TcpTranslator() = default;

BytePort& TcpTranslator::port()
{
    return *m_port;
}

void TcpTranslator::restart()
{
    m_pending.clear();
    m_request.clear();
    m_held.clear();
}

void TcpTranslator::receive(const QByteArray& bytes)
{
    m_pending += bytes;
    // A frame without its end stays in m_pending until a later call brings the rest.
    for (qsizetype end = m_pending.indexOf(frameEnd); end >= 0; end = m_pending.indexOf(frameEnd)) {
        // A ticket's text is taken as it is, line ends and all.
        const QByteArray frame = m_pending.left(end);
        serve(frame.trimmed().startsWith("PR") ? frame.mid(frame.indexOf("PR")) : frame.trimmed());
        // When serve has restarted the translator the buffer is already empty; the removal then
        // does nothing and the loop ends.
        m_pending.remove(0, end + frameEnd.size());
    }
    // More than 8000 bytes without a frame end are thrown away, so a client that never ends its
    // frame cannot make the buffer grow without limit.
    if (m_pending.size() > 2 * longestTicket)
        m_pending.clear();
}

void TcpTranslator::serve(const QByteArray& frame)
{
    // The fault works once: it is switched off as it is read, and the request after it is served
    // again.
    if (std::exchange(faults.close, false)) {
        restart();
        closeConnection();
        return;
    }
    const QByteArray type = frame.left(2);
    if (type == "PR") {
        // The first six characters, the type and four more, are sent back with A or N behind them;
        // the ticket starts after those.
        const QByteArray text = frame.mid(6);
        if (text.size() > longestTicket) {
            answer(frame.left(6) + 'N');
            return;
        }
        print(text);
        answer(frame.left(6) + 'A');
        return;
    }
    if (frame.size() < 10)
        return;
    // The client counts addresses from 1 and writes in hex: "RR00010002" asks for two registers
    // from address 0.
    const int address = number(frame.mid(2, 4)) - 1;
    const int count = number(frame.mid(6, 4));
    const QByteArray values = frame.mid(10);
    // The decimal digits of the number become hex digits: slave 12 gives 1 * 16 + 2 = 18, which is
    // 0x12.
    const auto slave = static_cast<quint8>(m_slave / 10 * 16 + m_slave % 10);
    // Stays empty for an unknown type, which then gets no answer. For WB, 5 coils sent as "001F"
    // become bytes 1F 00, of which (5 + 7) / 8 = 1 is passed on. For RB, one word from address 250
    // is cut from 16 coils to 256 - 250 = 6.
    std::optional<Message> request;
    if (type == "RR")
        request = Message::read(slave, Function::ReadRegisters, address, count);
    else if (type == "WR")
        request = Message::write(slave, Function::WriteRegisters, address, count, QByteArray::fromHex(values));
    else if (type == "WB")
        request = Message::write(slave, Function::WriteCoils, address, count,
                                 QByteArray::fromHex(exchangeBytes(values)).left((count + 7) / 8));
    else if (type == "RB")
        // The count is in words of 16 coils; the indicator has no more than it has.
        request = Message::read(slave, Function::ReadCoils, address, std::min(16 * count, coilCount - address));
    if (!request)
        return;
    // Set before the request is passed on, because reply drops whatever comes in while m_request
    // is empty. These ten characters head the answer and tell reply how to convert the data.
    m_request = frame.left(10);
    m_port->pass(request->toAscii());
}

void TcpTranslator::reply(const QByteArray& bytes)
{
    for (const QByteArray& frame : m_replies.feed(bytes)) {
        const auto message = Message::fromAscii(frame);
        if (!message || m_request.isEmpty())
            continue;
        const QByteArray request = std::exchange(m_request, {});
        if (message->isException()) {
            answer(request + 'N');
        } else if (request.startsWith("RR")) {
            // The first data byte is the Modbus byte count, which the text protocol does not
            // carry.
            answer(request + message->data.mid(1).toHex().toUpper());
        } else if (request.startsWith("RB")) {
            QByteArray words = message->data.mid(1).toHex().toUpper();
            // The indicator may return fewer coils than the words asked for, so zeros fill them
            // up: one word answered with "3F" becomes "3F00", and "003F" after the exchange.
            words = words.leftJustified(4 * number(request.mid(6, 4)), '0');
            answer(request + exchangeBytes(words));
        } else {
            answer(request + 'A');
        }
    }
}

void TcpTranslator::answer(const QByteArray& text)
{
    const QByteArray frame = text + frameEnd.toByteArray();
    // With the fault on, answers leave in pairs: the first waits in m_held and the second takes it
    // along in a single call. One still held when the fault goes off leaves ahead of the next
    // answer.
    if (faults.glued && m_held.isEmpty()) {
        m_held = frame;
        return;
    }
    toClient(std::exchange(m_held, {}) + frame);
}

} // namespace quendral::sim
