/*
 * Checks how a stream of bytes is cut back into packets, however the reads happen to split it.
 * Feed appends bytes and returns false once the stream is broken, and Next hands out complete
 * packets, oldest first, until more bytes are needed. A frame length counts its 8-byte header and
 * must lie between 8 and 8192. After a bad length, or too many bytes left undrained, Reset is
 * needed before the cutter accepts data again.
 */
#include "net/protocol/FrameCutter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "net/protocol/ByteOrder.h"

namespace hexolo {
namespace {

std::vector<uint8_t> Frame(int32_t id, std::vector<uint8_t> payload) {
    CPacket packet;
    packet.Assign(id, payload);
    return packet.ToFrame();
}

// Writes a header with any length, including ones that a packet's own ToFrame would not produce.
std::vector<uint8_t> Header(int32_t length, int32_t id) {
    std::vector<uint8_t> header(8);
    StoreLeInt32(header.data(), length);
    StoreLeInt32(header.data() + 4, id);
    return header;
}

std::vector<uint8_t> Join(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(FrameCutter, TwoFramesInOneReadComeOutOldestFirst) {
    FrameCutter cutter;
    // 11 bytes and 8 bytes arrive together; both must come out, with nothing left buffered.
    ASSERT_TRUE(cutter.Feed(Join(Frame(50, {1, 2, 3}), Frame(231, {}))));
    std::optional<CPacket> first = cutter.Next();
    std::optional<CPacket> second = cutter.Next();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Id(), 50);
    EXPECT_EQ(first->BufferLength(), 3);
    EXPECT_EQ(first->ReadByte(), 1);
    EXPECT_EQ(second->Id(), 231);
    EXPECT_FALSE(cutter.Next());
    EXPECT_EQ(cutter.Buffered(), 0u);
}

TEST(FrameCutter, AFrameSplitByteByByteCompletesWithItsLastByte) {
    const std::vector<uint8_t> frame = Frame(287, {9, 8, 7, 6, 5});
    FrameCutter cutter;
    // The frame has 13 bytes. The loop feeds the first 12 one at a time and leaves the last for
    // the step that completes the packet.
    for (size_t i = 0; i + 1 < frame.size(); ++i) {
        ASSERT_TRUE(cutter.Feed(std::span(&frame[i], 1)));
        ASSERT_FALSE(cutter.Next()) << "after byte " << i;
    }
    ASSERT_TRUE(cutter.Feed(std::span(&frame.back(), 1)));
    std::optional<CPacket> packet = cutter.Next();
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->Id(), 287);
    EXPECT_EQ(std::vector<uint8_t>(packet->PacketBuffer().begin(), packet->PacketBuffer().end()),
              (std::vector<uint8_t>{9, 8, 7, 6, 5}));
}

TEST(FrameCutter, AnEightByteFrameHasAnEmptyPayload) {
    FrameCutter cutter;
    cutter.Feed(Header(8, 231));
    std::optional<CPacket> packet = cutter.Next();
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->BufferLength(), 0);
    EXPECT_EQ(packet->Length(), 8);
}

TEST(FrameCutter, TheLargestFrameFillsTheWholeBuffer) {
    FrameCutter cutter;
    // 8184 payload bytes plus the header reach the limit of 8192 exactly.
    cutter.Feed(Frame(5007, std::vector<uint8_t>(8184, 0x5A)));
    std::optional<CPacket> packet = cutter.Next();
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->Length(), 8192);
}

class FrameCutterBadLength : public ::testing::TestWithParam<int32_t> {};

TEST_P(FrameCutterBadLength, BreaksTheStreamAsSoonAsTheLengthIsRead) {
    FrameCutter cutter;
    const std::vector<uint8_t> header = Header(GetParam(), 231);
    // Three bytes do not yet make up the length, so nothing can be judged. The fourth completes
    // it, and the stream breaks without waiting for the id.
    EXPECT_TRUE(cutter.Feed(std::span(header.data(), 3)));
    EXPECT_FALSE(cutter.Feed(std::span(header.data() + 3, 1)));
    EXPECT_TRUE(cutter.Broken());
    EXPECT_FALSE(cutter.Next());
    // Even a good frame is refused until Reset.
    EXPECT_FALSE(cutter.Feed(Frame(231, {})));
    cutter.Reset();
    EXPECT_TRUE(cutter.Feed(Frame(231, {})));
    EXPECT_TRUE(cutter.Next());
}

// 7 and 8193 lie just outside the allowed range; the others cover zero, negative and very large
// lengths.
INSTANTIATE_TEST_SUITE_P(Lengths, FrameCutterBadLength,
                         ::testing::Values(-1, 0, 7, 8193, 1 << 30,
                                           std::numeric_limits<int32_t>::min()));

TEST(FrameCutter, FramesBeforeABadHeaderAreStillDelivered) {
    FrameCutter cutter;
    // Feed still succeeds, because a good frame stands in front of the bad length. The break shows
    // once Next has taken that frame and the bad header has moved to the front.
    EXPECT_TRUE(cutter.Feed(Join(Frame(50, {1}), Header(7, 1))));
    std::optional<CPacket> good = cutter.Next();
    ASSERT_TRUE(good);
    EXPECT_EQ(good->Id(), 50);
    EXPECT_TRUE(cutter.Broken());
    EXPECT_FALSE(cutter.Next());
}

TEST(FrameCutter, BytesLeftUndrainedBeyondTwoBuffersBreakTheStream) {
    FrameCutter cutter;
    std::vector<uint8_t> frames;
    // 1024 frames of 8 bytes make 8192 bytes. All of them are valid, so the refusal below can come
    // only from the amount held.
    for (int i = 0; i < 1024; ++i) frames = Join(frames, Header(8, 231));
    EXPECT_TRUE(cutter.Feed(std::span(frames.data(), 8192)));
    EXPECT_TRUE(cutter.Feed(std::span(frames.data(), 8192)));
    // The two feeds above hold 16384 bytes with no call to Next, which is just allowed; these 8 go
    // over it.
    EXPECT_FALSE(cutter.Feed(std::span(frames.data(), 8)));
}

}  // namespace
}  // namespace hexolo
