/*
 * Pins down the byte layout of a packet and what it does at its limits. Tests either write fields
 * after Create and compare the raw bytes, or load bytes through Assign, as the receiving side
 * does, and read them back. A packet holds up to 8192 payload bytes behind an 8-byte header of
 * length and id. Reading beyond the received bytes but inside the buffer gives zeros, while
 * leaving the buffer sets a lasting error flag.
 */
#include "net/protocol/CPacket.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace hexolo {
namespace {

std::vector<uint8_t> PayloadOf(const CPacket& packet) {
    return {packet.PacketBuffer().begin(), packet.PacketBuffer().end()};
}

CPacket Received(std::vector<uint8_t> payload) {
    CPacket packet;
    packet.Assign(1, payload);
    return packet;
}

TEST(CPacket, CreateStartsAnEmptyMessage) {
    CPacket packet;
    // Written before Create, so it must be gone from the new message.
    packet.WriteInt(7);
    packet.Create(231);
    EXPECT_EQ(packet.Id(), 231);
    EXPECT_EQ(packet.Length(), 8);
    EXPECT_EQ(packet.BufferLength(), 0);
    // Length first, then id, four bytes each with the lowest byte first. The length counts the
    // header, so an empty message says 8.
    EXPECT_EQ(packet.ToFrame(), (std::vector<uint8_t>{8, 0, 0, 0, 231, 0, 0, 0}));
}

TEST(CPacket, ClearForgetsTheMessage) {
    CPacket packet;
    packet.Create(5);
    packet.WriteInt(1);
    packet.ReadInt();
    packet.Clear();
    EXPECT_EQ(packet.Id(), -1);
    EXPECT_EQ(packet.BufferLength(), 0);
    EXPECT_EQ(packet.Pos(), 0);
}

TEST(CPacket, NumbersAreLittleEndianWhateverTheHost) {
    CPacket packet;
    packet.Create(5004);
    packet.WriteInt(-2);
    packet.WriteInt(0x01020304);
    packet.WriteDouble(1.5);
    // -2 is 0xFFFFFFFE and 1.5 is 0x3FF8000000000000, both stored from the lowest byte up. The 4 +
    // 4 + 8 payload bytes and the header make the length of 24.
    EXPECT_EQ(PayloadOf(packet), (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1, 0, 0, 0,
                                                       0, 0, 0, 0xF8, 0x3F}));
    EXPECT_EQ(packet.Length(), 24);
    EXPECT_EQ(packet.ToFrame()[0], 24);
    EXPECT_EQ(packet.ToFrame()[5], 0x13);  // 5004 = 0x138C
    // Writing does not move the read position, so the first read starts at the first field.
    EXPECT_EQ(packet.ReadInt(), -2);
    EXPECT_EQ(packet.ReadInt(), 0x01020304);
    EXPECT_EQ(packet.ReadDouble(), 1.5);
}

// One text field: Utf8 picks the writing method, Width is the field size in bytes, and Bytes lists
// exactly that many. Name becomes part of the test name, so it may hold only letters and digits.
struct TextCase {
    const char* Name;
    bool Utf8;
    std::string Text;
    int32_t Width;
    std::vector<uint8_t> Bytes;
};

class CPacketText : public ::testing::TestWithParam<TextCase> {};

TEST_P(CPacketText, FillsTheFieldWithZerosAndCutsLongText) {
    const TextCase& c = GetParam();
    CPacket packet;
    packet.Create(1);
    if (c.Utf8) {
        packet.WriteStringUTF(c.Text, c.Width);
    } else {
        packet.WriteString(c.Text, c.Width);
    }
    EXPECT_EQ(PayloadOf(packet), c.Bytes);
    EXPECT_EQ(packet.Length(), 8 + c.Width);
}

// The plain writer turns each non-ASCII character into one question mark, so six bytes holding
// three characters become "?t?" and a zero. The UTF-8 writer drops a character that does not fit
// whole: "a" plus a two-byte letter in a field of 2 leaves "a" and a zero. An invalid byte becomes
// the three-byte replacement character.
INSTANTIATE_TEST_SUITE_P(
    Fields, CPacketText,
    ::testing::Values(
        TextCase{"ShortAscii", false, "abc", 5, {'a', 'b', 'c', 0, 0}},
        TextCase{"ExactAsciiHasNoZero", false, "abcde", 5, {'a', 'b', 'c', 'd', 'e'}},
        TextCase{"LongAsciiIsCut", false, "abcdefg", 5, {'a', 'b', 'c', 'd', 'e'}},
        TextCase{"NonAsciiCharacterBecomesOneQuestionMark",
                 false,
                 "\xC3\xA9t\xE6\x97\xA5",
                 4,
                 {'?', 't', '?', 0}},
        TextCase{"Utf8Fits", true, "\xC3\xA9", 4, {0xC3, 0xA9, 0, 0}},
        TextCase{"Utf8CutAtACharacterBoundary", true, "a\xC3\xA9", 2, {'a', 0}},
        TextCase{"Utf8FourByteCharacterDoesNotFitInThree", true, "\xF0\x9F\x98\x80", 3, {0, 0, 0}},
        TextCase{"InvalidUtf8IsRepaired", true, "\xFF", 3, {0xEF, 0xBF, 0xBD}}),
    [](const auto& info) { return info.param.Name; });

TEST(CPacket, StringReadsTheWholeFieldAndEndsAtTheFirstZero) {
    CPacket packet = Received({'a', 'b', 0, 'x', 'y', 'c', 'd'});
    EXPECT_EQ(packet.ReadString(5), "ab");
    // The bytes after the zero are skipped, so the next field starts at 5 and not at 3.
    EXPECT_EQ(packet.Pos(), 5);
    EXPECT_EQ(packet.ReadString(2), "cd");
}

TEST(CPacket, TextAsLongAsItsFieldReadsBackWhole) {
    CPacket packet;
    packet.Create(1);
    packet.WriteString("abcdefghij", 10);
    packet.WriteStringUTF("abcdefghijklmnop", 10);
    // A full field has no closing zero, so the read must stop at the width and not run into the
    // second field.
    EXPECT_EQ(packet.ReadString(10), "abcdefghij");
    EXPECT_EQ(packet.ReadString(10), "abcdefghij");
}

TEST(CPacket, ReadStringRepairsInvalidUtf8AndRawStringKeepsIt) {
    CPacket packet = Received({'a', 0xFF, 'b', 'a', 0xFF, 'b'});
    // The literal is split because b is a hex digit and would otherwise be taken into the escape
    // before it.
    EXPECT_EQ(packet.ReadString(3),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(packet.ReadRawString(3),
              "a\xFF"
              "b");
}

TEST(CPacket, ByteReadsAsUnsigned) {
    CPacket packet = Received({0xFF, 0x00});
    EXPECT_EQ(packet.ReadByte(), 255);
    EXPECT_EQ(packet.ReadByte(), 0);
}

TEST(CPacket, ReadingPastTheReceivedBytesGivesZerosAndEmptyText) {
    CPacket packet = Received({0x02, 0x01});
    // The two missing high bytes count as zero, which leaves 0x0102.
    EXPECT_EQ(packet.ReadInt(), 0x0102);
    EXPECT_TRUE(packet.Short());
    EXPECT_EQ(packet.ReadString(20), "");
    EXPECT_EQ(packet.ReadDouble(), 0.0);
    // Reads move on by their full width even without data: 4 + 20 + 8.
    EXPECT_EQ(packet.Pos(), 32);
    EXPECT_FALSE(packet.Overrun());
}

TEST(CPacket, ReadsOutsideTheBufferLatchAnOverrunAndReadNothing) {
    CPacket packet = Received(std::vector<uint8_t>(8192, 0x41));
    // Ends exactly at byte 8192, the last position allowed; the int at the same offset would need
    // two bytes more.
    EXPECT_EQ(packet.ReadStringAt(8190, 2), "AA");
    EXPECT_FALSE(packet.Overrun());
    EXPECT_EQ(packet.ReadIntAt(8190), 0);
    EXPECT_TRUE(packet.Overrun());
    EXPECT_EQ(packet.ReadString(1), "");

    CPacket negative = Received({1, 0, 0, 0});
    EXPECT_EQ(negative.ReadIntAt(-1), 0);
    EXPECT_TRUE(negative.Overrun());

    CPacket wide = Received({});
    EXPECT_EQ(wide.ReadString(8193), "");
    EXPECT_TRUE(wide.Overrun());

    CPacket far = Received({});
    // This offset plus eight does not fit in 32 bits, so a bounds check that simply added them
    // could wrap and let the read through.
    EXPECT_EQ(far.ReadDoubleAt(2147483647), 0.0);
    EXPECT_TRUE(far.Overrun());
}

TEST(CPacket, WritesBeyondTheBufferAreDroppedAndLatched) {
    CPacket packet;
    packet.Create(1);
    packet.WriteString("", 8190);
    // Needs 8194 bytes, so none of it is written. The two-byte text after it still fits and is
    // accepted, although the overflow flag is already set.
    packet.WriteInt(5);
    EXPECT_TRUE(packet.Overflow());
    EXPECT_EQ(packet.Length(), 8 + 8190);
    packet.WriteString("ab", 2);
    EXPECT_EQ(packet.Length(), 8 + 8192);
    packet.WriteStringUTF("x", 1);
    EXPECT_EQ(packet.BufferLength(), 8192);
}

TEST(CPacket, AssignRefusesAPayloadLargerThanTheBuffer) {
    CPacket packet;
    EXPECT_TRUE(packet.Assign(3, std::vector<uint8_t>(8192)));
    EXPECT_FALSE(packet.Assign(3, std::vector<uint8_t>(8193)));
    // A refused payload leaves the packet empty; the 8192 bytes from the call before are gone.
    EXPECT_EQ(packet.BufferLength(), 0);
}

}  // namespace
}  // namespace hexolo
