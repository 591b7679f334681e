// The frame cutter and the client's message readers on arbitrary received bytes. The stream
// is fed in chunks whose sizes the input chooses, and must give the same frames as when it is
// fed in whole reads.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "net/protocol/FrameCutter.h"
#include "net/protocol/messages/AccountMessages.h"
#include "net/protocol/messages/TournamentMessages.h"

namespace {

using hexolo::CCommon;
using hexolo::CPacket;
using hexolo::FrameCutter;

void Require(bool condition) {
    if (!condition) std::abort();
}

// Every reply the game reads: none may read outside its packet.
void ReadAsEveryReply(const CPacket& frame) {
    CPacket packet = frame;
    hexolo::ReadMessage<hexolo::AutoRegisterReply>(packet);
    hexolo::ReadMessage<hexolo::LoginResult>(packet);
    hexolo::ReadMessage<hexolo::RenameReply>(packet);
    hexolo::ReadMessage<hexolo::ReAvatarReply>(packet);
    hexolo::ReadMessage<hexolo::TournamentInfo>(packet);
    hexolo::ReadMessage<hexolo::GetRewardTournamentReply>(packet);
    hexolo::ReadMessage<hexolo::RewardTopInTournament>(packet);
    if (auto list = hexolo::ReadMessage<hexolo::GetRankTournamentReply>(packet)) {
        Require(list->Ranks.size() <= 200);
    }
    packet.ReadStringAt(packet.BufferLength() / 2, 20);
    packet.ReadByte();
}

// Cuts data fed in chunks of the given sizes (cycled); stops at a broken stream.
std::vector<CPacket> Cut(const uint8_t* data, size_t size, const std::vector<size_t>& chunks,
                         bool& broken) {
    FrameCutter cutter;
    std::vector<CPacket> frames;
    size_t fed = 0;
    size_t consumed = 0;
    for (size_t i = 0; fed < size && !cutter.Broken(); ++i) {
        const size_t chunk = std::min(chunks[i % chunks.size()], size - fed);
        cutter.Feed(std::span(data + fed, chunk));
        fed += chunk;
        while (std::optional<CPacket> frame = cutter.Next()) {
            Require(frame->Length() >= 8 && frame->Length() <= CCommon::MAX_BUFFER_LENGTH);
            consumed += static_cast<size_t>(frame->Length());
            frames.push_back(std::move(*frame));
        }
        if (!cutter.Broken()) Require(consumed + cutter.Buffered() == fed);
    }
    broken = cutter.Broken();
    return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte shapes the chunks; the rest is the stream.
    std::vector<size_t> chunks;
    for (uint8_t bits = data[0], i = 0; i < 4; ++i, bits = static_cast<uint8_t>(bits >> 2)) {
        chunks.push_back((bits & 3) == 0 ? 1 : (bits & 3) * 37);
    }
    bool brokenInChunks = false;
    bool brokenWhole = false;
    const std::vector<CPacket> inChunks = Cut(data + 1, size - 1, chunks, brokenInChunks);
    const std::vector<CPacket> whole =
        Cut(data + 1, size - 1, {static_cast<size_t>(CCommon::MAX_BUFFER_LENGTH)}, brokenWhole);
    Require(brokenInChunks == brokenWhole);
    Require(inChunks.size() == whole.size());
    for (size_t i = 0; i < whole.size(); ++i) {
        Require(inChunks[i].Id() == whole[i].Id());
        Require(std::equal(inChunks[i].PacketBuffer().begin(), inChunks[i].PacketBuffer().end(),
                           whole[i].PacketBuffer().begin(), whole[i].PacketBuffer().end()));
        ReadAsEveryReply(whole[i]);
    }
    return 0;
}
