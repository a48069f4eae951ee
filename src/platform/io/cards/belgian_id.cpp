#include "platform/io/cards/belgian_id.h"

#include "platform/base/error.h"

#include <QMap>

namespace quendral {
namespace {

// The commands and statuses of ISO 7816-4.
const char selectByPath[] = "00 A4 08 0C 06";
const char readBinary[] = "00 B0";
enum Status { Done = 0x9000, EndReached = 0x6282, BeyondTheEnd = 0x6B00, OtherLength = 0x6C00 };

// The card's files, and the tags of their fields.
const char identityFile[] = "3F00 DF01 4031";
const char addressFile[] = "3F00 DF01 4033";
enum IdentityTag { NationalNumber = 6, Name = 7, GivenNames = 8 };
enum AddressTag { Street = 1, PostCode = 2, Municipality = 3 };

constexpr int blockSize = 240;
constexpr int largestFile = 4096;

[[noreturn]] void raiseUnreadable()
{
    throw Error("Dit is geen leesbare identiteitskaart");
}

struct Reply {
    explicit Reply(const QByteArray& answer)
    {
        if (answer.size() < 2)
            raiseUnreadable();
        data = answer.chopped(2);
        status = answer.last(2).toHex().toInt(nullptr, 16);
    }

    QByteArray data;
    int status;
};

Reply readBlock(const CardChannel& card, qsizetype offset)
{
    const QByteArray command = QByteArray::fromHex(readBinary) + char(offset >> 8) + char(offset);
    const Reply reply(card(command + char(blockSize)));
    // Near the end of a file the card may only say how much is left.
    return (reply.status & 0xff00) == OtherLength ? Reply(card(command + char(reply.status))) : reply;
}

QByteArray readFile(const CardChannel& card, const char* path)
{
    if (Reply(card(QByteArray::fromHex(selectByPath) + QByteArray::fromHex(path))).status != Done)
        raiseUnreadable();
    for (QByteArray content; content.size() < largestFile;) {
        const Reply block = readBlock(card, content.size());
        if (block.status != Done && block.status != EndReached && block.status != BeyondTheEnd)
            raiseUnreadable();
        content += block.data;
        if (block.data.size() < blockSize)
            return content;
    }
    raiseUnreadable();
}

/// A file is a row of fields, each a tag, a length and a text, and may be filled up with zeros.
QMap<int, QString> fieldsOf(const QByteArray& file)
{
    QMap<int, QString> fields;
    for (qsizetype at = 0; at + 2 <= file.size();) {
        const int tag = quint8(file[at++]);
        const int length = quint8(file[at++]);
        if (at + length > file.size())
            raiseUnreadable();
        fields[tag] = QString::fromUtf8(file.sliced(at, length)).trimmed();
        at += length;
    }
    return fields;
}

} // namespace

CardHolder readBelgianId(const CardChannel& card)
{
    const auto identity = fieldsOf(readFile(card, identityFile));
    const auto address = fieldsOf(readFile(card, addressFile));
    return {identity[NationalNumber], identity[Name],    identity[GivenNames],
            address[Street],          address[PostCode], address[Municipality]};
}

} // namespace quendral
