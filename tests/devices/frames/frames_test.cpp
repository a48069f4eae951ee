/*
 * Checks frames for weighing indicators, badge terminals and touch displays against literal bytes.
 * Checksums, stream readers, weight decoders and terminal texts are tested on their own. The
 * MappedFrames tests first write addresses and scales into a slave's register map, then build
 * commands or decode replies that consult it, so the map has to be filled before the calls that
 * depend on it.
 */
#include "devices/frames/badge_frames.h"
#include "devices/frames/frame_reader.h"
#include "devices/frames/touch_frames.h"
#include "support/devices/devices_test.h"

namespace quendral {
namespace {

using modbus::Message;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(Modbus, ChecksMatchTheStandard)
{
    EXPECT_EQ(crc16(QByteArray("123456789")).toHex(), "374b");
    const Message request = Message::read(1, modbus::Function::ReadRegisters, 0, 2);
    // The checksum is the two's complement of the byte sum: 01 + 03 + 02 is 06, which gives FA.
    EXPECT_EQ(request.toAscii(), ":010300000002FA\r\n");
    EXPECT_EQ(RTU2Hex(request.toRtu()), "01 03 00 00 00 02 C4 0B ");
    EXPECT_EQ(asciiFrame("01 03 FC"), ":0103FC00\r\n");
    EXPECT_EQ(chrToVal(QByteArray::fromHex("00000120")), "288");
    EXPECT_EQ(chrToVal(QByteArray::fromHex("2000")), "8192");
}

TEST(Modbus, NoSingleDamagedBitChangesAMessage)
{
    const QByteArray hex = "01 03 04 00012C3A";
    const auto intact = Message::fromAscii(asciiFrame(hex));
    for (const auto& [frame, parse] :
         {std::pair(asciiFrame(hex), &Message::fromAscii), {rtuFrame(hex), &Message::fromRtu}}) {
        EXPECT_EQ(parse(frame), intact);
        for (int bit = 0; bit < 8 * frame.size(); ++bit) {
            QByteArray damaged = frame;
            damaged[bit / 8] = static_cast<char>(damaged[bit / 8] ^ 1 << bit % 8);
            // Equality is allowed because a flipped bit can turn the hex digit C into c, which
            // stands for the same value.
            EXPECT_TRUE(!parse(damaged) || parse(damaged) == intact) << bit;
        }
    }
}

TEST(FrameReaders, FindFramesAmidNoiseAndStayBounded)
{
    FrameReader text(':', '\n');
    EXPECT_THAT(text.feed("tail\n:half:01"), IsEmpty());
    EXPECT_THAT(text.feed("02\nx:03\n"), ElementsAre(":0102\n", ":03\n"));
    EXPECT_THAT(text.feed(':' + QByteArray(100'000, '0')), IsEmpty());
    EXPECT_LE(text.pending().size(), FrameReader::longestFrame);

    modbus::RtuReplyReader rtu;
    const QByteArray reply = rtuFrame("01 03 02 002A");
    // RTU has no start or end character, so the reply must be found amid the noise. Trimming to
    // the bound has to spare the newest four bytes, which begin a reply that the next feed
    // completes.
    EXPECT_THAT(rtu.feed(QByteArray(100'000, '\3') + reply.left(4)), IsEmpty());
    EXPECT_LE(rtu.pending().size(), 260);
    EXPECT_THAT(rtu.feed(reply.mid(4) + reply), ElementsAre(reply, reply));
}

TEST(StreamFrames, GiveAStableWeightOnlyWhenWholeAndClean)
{
    using Reading = std::optional<WeightReading>;
    // The rows for 12340 differ in the second character alone: 0 gives a stable weight, C an
    // unstable one and G no reading. A stray character ends the number and makes it unstable, so
    // 12#40 reads as 12.
    const std::pair<QByteArray, Reading> vanst[]{
        {"A0xxx   12340", {{12340, true}}},
        {"A8xxx   -  20", {{-20, true}}},
        {"ACxxx   12340", {{12340, false}}},
        {"A0xxx--------", {{0, false}}},
        {"A0xxx   12#40", {{12, false}}},
        {"AGxxx   12340", {}},
        {"A0xxx   12", {}},
    };
    for (const auto& [frame, expected] : vanst)
        EXPECT_EQ(decodevanst(frame), expected) << frame.toStdString();

    EXPECT_EQ(decode_ae44("    25600 kg       30"), Reading({25600, true}));
    EXPECT_EQ(decode_ae44("    25600 kg       03"), Reading({25600, false}));

    KorvalenDecoder korvalen;
    // With false, stability comes from repetition: the seventh equal weight is the first stable
    // one, and the different weight 1020 is unstable again.
    for (int frame = 1; frame <= 8; ++frame)
        EXPECT_EQ(korvalen.decodekorvalen("  1000", false)->stable, frame >= 7) << frame;
    EXPECT_FALSE(korvalen.decodekorvalen("  1020", false)->stable);
    // With true, the last character decides at once, even for a new weight. The two used here,
    // 0x60 and 0x62, differ only in bit 0x02.
    EXPECT_TRUE(korvalen.decodekorvalen("  1040......`", true)->stable);
    EXPECT_FALSE(korvalen.decodekorvalen("  1040......b", true)->stable);
}

TEST(TerminalFrames, AreBuiltAndRead)
{
    using namespace terminal;
    const auto line = [](const QByteArray& text) { return text.leftJustified(20); };
    EXPECT_EQ(BadgeCodeFunc(2, BadgeDisplayCommand::DSP, "OK"), "*02D125101" + line("OK") + '\r');
    // A carriage return inside the text would end the frame early, so it becomes a space. From
    // column 11 ten positions remain, and the eight characters are padded to fill them.
    EXPECT_EQ(display("a\r*01A64", Duration::Unlimited, 2, 11), "D199211a *01A64  ");
    EXPECT_EQ(initialise(" 1234", false), "Y99020202020212341");
    EXPECT_THAT(askCode("Code", 6, false), ElementsAre("D1000", "D199101" + line("Code"), "K16160211"));
    EXPECT_THAT(askCodeXl("Code", 8), ElementsAre("D199401" + line("Code"), "K10802000413"));
    EXPECT_EQ(askGoOrStop("Ok?", "", 4, 20, false).last(), "K10003000420");
    EXPECT_EQ(askGoOrStop("Ok?", "", 4, 20, true).last(), "K63320430");

    EXPECT_EQ(Reply{"*01R00  2345\r"}.badgeNumber(), "002345");
    const Reply typed{"*01K024711\r"};
    EXPECT_EQ(typed.endKey(), '2');
    EXPECT_EQ(typed.typed(), "4711");
    // Six asterisks stand for four typed keys, so the mask does not show their number.
    EXPECT_EQ(typed.masked(), "*01K02******\r");
}

struct MappedFrames : DevicesTest {
    Aanduid& map = tSlave[1].Regs;
};

TEST_F(MappedFrames, IndicatorCommandsFollowTheMap)
{
    // Coil numbers count from one. ZGW and DCL(5) add the first coil, 16 + 5 - 1 = 20 or 0x14,
    // while OBR(2) does not and uses 0004.
    map.ad_firstcoil = 16;
    map.ad_izero = map.ad_obar2 = 5;
    // Register numbers start at 40001, so 40021 is sent as 20, or 0x14.
    map.ad_addsp2 = 40021;
    map.ad_adipnr = 40009;
    // SWG divides by the scale and rounds: 1010 / 20 is 50.5, sent as 51, or 0x33.
    map.ad_schaal = 20;
    const CodeFunc code(1);
    // Two characters share a register, so 15 need eight. Each character of é€ becomes one byte, E9
    // and 80, and eighteen spaces fill the ten registers.
    const std::pair<QByteArray, QByteArray> cases[]{
        {code.RGW(), "01 03 0000 0002"},
        {code.RCS(), "01 01 0010 00FF"},
        {code.ZGW(), "01 0F 0014 0001 01 01"},
        {code.DCL(5), "01 0F 0014 0001 01 00"},
        {code.DGW(), "01 0F 0004 0001 01 00"},
        {code.OBR(2), "01 0F 0004 0001 01 01"},
        {code.SRS(40010, {5, 300}), "01 10 0009 0002 04 0005 012C"},
        {code.S32(40010, {-1}), "01 10 0009 0002 04 FFFFFFFF"},
        {code.SWG(1010), "01 10 0000 0002 04 00000033"},
        {code.RBA(), "01 10 0008 0002 04 00000000"},
        {code.RBR(), "01 03 0008 0008"},
        {code.RAR(40003, 15), "01 03 0002 0008"},
        {code.DSP("é€", 2), "01 10 0014 000A 14 E980" + QByteArray("20").repeated(18)},
    };
    for (const auto& [built, expected] : cases)
        EXPECT_EQ(built, asciiFrame(expected));

    EXPECT_EQ(code.SCL(300), "*01+300");
    for (const QByteArray& unwired : {code.OBR(1), code.RSR(), code.DSP("x", 3), code.STS()})
        EXPECT_EQ(unwired, "");

    tSlave[2].address = "12";
    EXPECT_TRUE(CodeFunc(2).RGW().startsWith(":1203"));
}

TEST_F(MappedFrames, ADisplayTextRaisesTheErrorFlagsEvenWhenNotSent)
{
    map.ad_addsp3 = map.ad_addsp4 = 40021;
    map.ad_gdsp = true;
    EXPECT_TRUE(gse.setcommand(CodeFunc(1).DSP("Fout", 3)));
    EXPECT_TRUE(gse[1].ErrMess);
    // Must be checked before the next command, because text 4 raises this flag and text 3 does
    // not.
    EXPECT_FALSE(appl.errorshown);
    EXPECT_TRUE(gse.setcommand(CodeFunc(1).DSP("Fout", 4)));
    EXPECT_TRUE(appl.errorshown);
    EXPECT_EQ(gse.countcommands(1), 0);
}

TEST_F(MappedFrames, RepliesAreDecodedByProtocolAndScale)
{
    const DeCodeFunc reply("@:01030400012C3A00\r\n");
    EXPECT_TRUE(reply.answersWeightPoll());
    EXPECT_EQ(reply.WG(), Decimal(76858));
    EXPECT_EQ(DeCodeFunc(":010304FFFFFF9C").RG(), -100);
    EXPECT_EQ(DeCodeFunc(":010304FFFFFF9C").IP(), 0xFFFFFF9C);
    EXPECT_EQ(DeCodeFunc(":0103028000").R16(), -32768);
    EXPECT_EQ(DeCodeFunc(asciiFrame("01 03 04 41424344")).AIP(), "ABCD");
    EXPECT_FALSE(DeCodeFunc(asciiFrame("01 83 02")).WG());
    EXPECT_TRUE(DeCodeFunc(asciiFrame("01 0F 0004 0001")).echoes(CodeFunc(1).SCL(5)));
    EXPECT_FALSE(DeCodeFunc(asciiFrame("01 0F 0004 0001")).echoes(CodeFunc(1).SCL(6)));

    tSlave[1].prot = IndicatorProtocol::Rtu;
    map.ad_schaal = 0.5_d;
    // The existing reply follows the changed map. Under Rtu the result matches the first register
    // alone, 0001, times 0.5.
    EXPECT_EQ(reply.WG(), 0.5_d);
    map.ad_schaal = 0;
    EXPECT_FALSE(reply.WG());
    EXPECT_EQ(CodeFunc(1).SWG(100), "");
}

TEST_F(MappedFrames, TouchDisplayCommandsFollowTheMap)
{
    tSlaveTS[1].address = "12";
    Touchscreen& display = tSlaveTS[1].RegsTS;
    display.ts_adstat2 = 40002;
    display.ts_adprod = display.ts_adweegnr = display.ts_admeld3 = 40011;
    display.ts_clreset = display.ts_clklt = 9;
    const CodeFuncRTU code(1);
    // PROD fills one 16-bit register, so 300 is 012C, while 65837 does not fit and goes out as
    // zero instead of wrapping to 012D. MELD3 is text, padded to twenty characters.
    const std::pair<QByteArray, QByteArray> cases[]{
        {code.SLS(5), "0C 10 0001 0001 02 0005"},
        {code.SLT("F"), "0C 10 0001 0001 02 0003"},
        {code.RCL(), "0C 01 0000 0010"},
        {code.ACL(), "0C 05 0008 FF00"},
        {code.DCL(TouchButton::KLTNAAM), "0C 05 0008 0000"},
        {code.RAD(TouchField::WGNR), "0C 03 000A 0002"},
        {code.WAD(TouchField::PROD, "300"), "0C 10 000A 0001 02 012C"},
        {code.WAD(TouchField::PROD, "65837"), "0C 10 000A 0001 02 0000"},
        {code.WAD(TouchField::MELD3, "A"), "0C 10 000A 000A 14 41" + QByteArray("20").repeated(19)},
    };
    for (const auto& [built, expected] : cases)
        EXPECT_EQ(built, rtuFrame(expected));
    EXPECT_EQ(code.SHS(), "");
}

} // namespace
} // namespace quendral
