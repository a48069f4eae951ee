/*
 * Reads simulated identity cards through the CardChannel interface, a function from command bytes
 * to answer bytes. Card plays a chip with a few files, and the tests vary where those files end
 * and how a card can fall short.
 */
#include "platform/base/error.h"
#include "platform/io/cards/belgian_id.h"

#include <gtest/gtest.h>

namespace quendral {
namespace {

// A tag byte, a length byte and the text. The length counts UTF-8 bytes, so `è` counts as two.
QByteArray field(char tag, const QByteArray& text)
{
    return QByteArray(1, tag) + char(text.size()) + text;
}

/// A card that, like the real ones, refuses to read past the end of a file and says how much is left.
struct Card {
    QByteArray operator()(const QByteArray& command)
    {
        if (command.startsWith(QByteArray::fromHex("00a4080c063f00df01"))) {
            selected = command.last(2).toHex();
            return QByteArray::fromHex(files.contains(selected) ? "9000" : "6a82");
        }
        // Bytes 2 and 3 of a read command hold the offset, high byte first, and byte 4 the number
        // of bytes wanted.
        const int offset = command.sliced(2, 2).toHex().toInt(nullptr, 16), wanted = quint8(command[4]);
        const QByteArray left = files[selected].mid(offset);
        if (left.isEmpty())
            return QByteArray::fromHex("6b00");
        // A read that asks too much yields no data, just 6c and the number of bytes left, which
        // the reader must ask for again.
        return left.size() < wanted ? QByteArray("\x6c") + char(left.size())
                                    : left.first(wanted) + QByteArray::fromHex("9000");
    }

    QMap<QByteArray, QByteArray> files;
    QByteArray selected = {};
};

const QByteArray address = field(1, "Rue de l'Église 1") + field(2, "4000") + field(3, "Liège");

TEST(BelgianId, IsReadWhereverItsFilesEnd)
{
    for (const int size : {100, 239, 240, 241, 480}) {
        QByteArray identity = field(6, "85073003328") + field(7, "Lefèvre") + field(8, "An Marie");
        // The filler moves the real fields to the end of the file. They take 33 bytes, so size 240
        // gets 205 bytes of filler plus two for its tag and length, and ends exactly with the last
        // name. At 480 the filler stops at 230 and zeros follow.
        identity.prepend(field(2, QByteArray(std::min<qsizetype>(size - identity.size() - 2, 230), '\xff')));
        const CardHolder holder = readBelgianId(
            Card{{{"4031", identity.leftJustified(size, '\0')}, {"4033", address.leftJustified(117, '\0')}}});
        EXPECT_EQ((QStringList{holder.NationalIdNumber, holder.LastName, holder.FirstName, holder.StreetAndNumber,
                               holder.Postcode, holder.city}),
                  (QStringList{"85073003328", "Lefèvre", "An Marie", "Rue de l'Église 1", "4000", "Liège"}))
            << size;
    }
}

TEST(BelgianId, AnyOtherCardIsRefused)
{
    // In turn: no files at all, a number one byte shorter than its length says, an answer without
    // even a status, and endless zeros that never form a field.
    const CardChannel cards[] = {
        Card{},
        Card{{{"4031", field(6, "85073003328").chopped(1)}, {"4033", address}}},
        [](const QByteArray&) { return QByteArray(); },
        [](const QByteArray&) { return QByteArray(240, '\0') + QByteArray::fromHex("9000"); },
    };
    for (const CardChannel& card : cards)
        EXPECT_THROW(readBelgianId(card), Error);
}

} // namespace
} // namespace quendral
