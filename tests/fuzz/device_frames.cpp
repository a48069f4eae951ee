// Whatever arrives on a line: no decoder crashes, no buffer grows, and only an intact frame becomes a message.

#include "devices/frames/badge_frames.h"
#include "devices/frames/badge_tcp_frames.h"
#include "devices/frames/control_characters.h"
#include "devices/frames/frame_reader.h"
#include "devices/frames/indicator_frames.h"
#include "devices/frames/stream_frames.h"
#include "devices/frames/tag_frames.h"
#include "devices/frames/tcp_frames.h"
#include "devices/hubs/gse.h"

#include <cstdlib>

using namespace quendral;

namespace {

void require(bool condition)
{
    // The fuzzer sees an abort as a failed input and keeps it; unlike assert, this check also
    // stays in builds with NDEBUG.
    if (!condition)
        std::abort();
}

void decodeIndicatorReply(const QByteArray& frame)
{
    // The results of these calls are dropped: for an arbitrary frame they only have to return.
    const DeCodeFunc reply(frame);
    reply.WG();
    reply.WGS();
    reply.IP();
    reply.AIP();
    reply.decodeCoils();
    if (const auto message = modbus::Message::fromAscii(frame)) {
        // Writing the message back must give the frame that was read; the frame is put in upper
        // case first, so lower-case digits do not count as a difference.
        require(message->toAscii() == frame.toUpper());
        if (message->answers(modbus::Message::read(1, modbus::Function::ReadRegisters, 0, 2)))
            require(message->isException() || message->registers().size() == 2);
    }
}

void decodeRtuReply(const QByteArray& frame)
{
    // A frame that RtuReplyReader hands over must parse: value() throws when there is no message,
    // and nothing here catches it.
    require(modbus::Message::fromRtu(frame).value().toRtu() == frame);
}

void decodeTerminalReply(const QByteArray& frame)
{
    const terminal::Reply reply{frame};
    reply.isClean();
    reply.endKey();
    reply.masked();
    require(reply.badgeNumber().size() == 6);
    // The same frame from a terminal on TCP: an acknowledgement is never an event.
    const terminal::tcp::TcpReply tcpReply{frame};
    require(!(tcpReply.acknowledged() && tcpReply.event()));
    require(!tcpReply.badgeNumber() || tcpReply.badgeNumber()->size() <= 6);
}

void decodeStreamFrame(const QByteArray& frame)
{
    decodevanst(frame);
    decode_ae44(frame);
    // A new decoder for each frame, so nothing is carried over from the frame before.
    KorvalenDecoder().decodekorvalen(frame, true);
}

/// A TCP reply, read as the answer to each kind of frame: what the hub gets is a frame it can read, or nothing.
void decodeTcpReply(const QByteArray& frame)
{
    // One frame is tried against all five requests, so it also meets requests that it does not
    // answer.
    for (const QByteArray request : {"RR00010002", "RB00010020", "WB000500010001", "WR00060001", "PR0003abc"}) {
        const tcpframes::Reply reply = tcpframes::toModbus(frame, request, 1);
        require(reply.hub.isEmpty() || modbus::Message::fromAscii(reply.hub).has_value());
        if (reply.kind == tcpframes::Reply::Kind::Answer && request.startsWith("RR"))
            require(modbus::Message::fromAscii(reply.hub)->registers().size() == 2);
    }
}

/// A tag reader's frame: its payload fits in it, and a tag is never longer than a report.
void decodeTagFrame(const QByteArray& frame)
{
    const QByteArray payload = tagframes::payloadOf(frame);
    // Strictly smaller: a payload equal to its whole frame fails, and so would an empty frame.
    require(payload.size() < frame.size());
    if (const auto tag = tagframes::tagOf(payload))
        require(tag->size() <= 6 && payload.endsWith(*tag));
}

void runTagReader(const QByteArray& bytes)
{
    tagframes::Reader reader;
    // The first byte sets the piece size, from 1 (byte 0) to 256 (byte 255). Without the cast, a
    // signed char of 255 would be -1, the size 0, and the loop would never advance.
    const qsizetype pieceSize = 1 + static_cast<quint8>(bytes[0]);
    for (qsizetype at = 1; at < bytes.size(); at += pieceSize) {
        for (const tagframes::Arrival& arrival : reader.feed(bytes.mid(at, pieceSize))) {
            if (arrival.kind == tagframes::Arrival::Kind::Frame)
                decodeTagFrame(arrival.frame);
        }
        // Checked after each piece, so bytes kept for an unfinished frame cannot pile up unseen.
        require(reader.pending().size() < tagframes::Reader::longest);
    }
}

// The reader is taken by value and keeps its state between the pieces of one input, but not
// between inputs.
void run(auto reader, const QByteArray& bytes, void (*decode)(const QByteArray&))
{
    const qsizetype pieceSize = 1 + static_cast<quint8>(bytes[0]);
    for (qsizetype at = 1; at < bytes.size(); at += pieceSize) {
        std::ranges::for_each(reader.feed(bytes.mid(at, pieceSize)), decode);
        require(reader.pending().size() <= std::max(FrameReader::longestFrame, tcpframes::ReplyReader::longest));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size)
{
    // The runs below read bytes[0] for their piece size, so an empty input has to stop here.
    if (size == 0)
        return 0;
    tSlave[1].address = "01";
    tSlave[1].Regs.ad_schaal = 20;
    const QByteArray bytes(data, static_cast<qsizetype>(size));
    run(FrameReader(':', ascii::LF), bytes, decodeIndicatorReply);
    run(modbus::RtuReplyReader(), bytes, decodeRtuReply);
    run(FrameReader('*', ascii::CR), bytes, decodeTerminalReply);
    run(FrameReader(ascii::STX, ascii::ETX), bytes, decodeStreamFrame);
    run(tcpframes::ReplyReader(), bytes, decodeTcpReply);
    runTagReader(bytes);
    return 0;
}
