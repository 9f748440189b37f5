#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/BlockPool.h"

using namespace engine;

namespace {

// Blocks that are alive at once never overlap, whatever their sizes (within a class, across
// classes, beyond the pooled sizes), and each keeps what was written into it, also after other
// blocks were given back and handed out again.
TEST(BlockPool, LiveBlocksNeverOverlapAndKeepTheirContents) {
    const size_t sizes[] = {1, 15, 16, 17, 100, 128, 129, 4096, 4097, 20000};
    struct Block {
        unsigned char* p;
        size_t bytes;
        unsigned char mark;
    };
    std::vector<Block> live;
    unsigned char mark = 1;
    auto take = [&](size_t bytes) {
        auto* p = static_cast<unsigned char*>(block_pool::Allocate(bytes));
        std::memset(p, mark, bytes);
        live.push_back({p, bytes, mark++});
    };
    for (int round = 0; round < 3; ++round) {
        for (size_t s : sizes) take(s);
        // Give back every other block, then ask again: reused blocks must not cover live ones.
        for (size_t i = 0; i < live.size(); i += 2) block_pool::Release(live[i].p, live[i].bytes);
        std::vector<Block> kept;
        for (size_t i = 1; i < live.size(); i += 2) kept.push_back(live[i]);
        live = kept;
    }
    for (const Block& b : live)
        for (size_t i = 0; i < b.bytes; ++i) ASSERT_EQ(b.p[i], b.mark) << b.bytes << " bytes, offset " << i;
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j) {
            const auto a = reinterpret_cast<uintptr_t>(live[i].p), b = reinterpret_cast<uintptr_t>(live[j].p);
            EXPECT_TRUE(a + live[i].bytes <= b || b + live[j].bytes <= a) << live[i].bytes << " and " << live[j].bytes;
        }
    for (const Block& b : live) block_pool::Release(b.p, b.bytes);
}

}  // namespace
