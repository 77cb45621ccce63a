// The component pool on its own (the library's objects bypass it under AddressSanitizer, so
// these tests are what exercises it there).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "core/LzComponentPool.h"

namespace {

struct TObject {
    void* p;
    std::size_t size;
};

// Allocates `count` objects of `size` bytes, each filled with its own byte; `batched` takes
// them 64 at a time.
std::vector<TObject> Fill(TLzComponentPool& pool, std::size_t size, int count, bool batched = false)
{
    std::vector<TObject> objects;
    void* batch[64];
    for (int i = 0; i < count; ++i) {
        if (batched && i % 64 == 0)
            pool.AllocateMany(batch, static_cast<std::size_t>(std::min(64, count - i)), size);
        void* p = batched ? batch[i % 64] : pool.Allocate(size);
        std::memset(p, i & 0xff, size);
        objects.push_back({p, size});
    }
    return objects;
}

// Every object is where it was put: none overlaps another.
void ExpectIntact(const std::vector<TObject>& objects)
{
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const auto* bytes = static_cast<const unsigned char*>(objects[i].p);
        for (std::size_t k = 0; k < objects[i].size; ++k)
            ASSERT_EQ(bytes[k], i & 0xff) << "object " << i << " byte " << k;
    }
}

}  // namespace

TEST(ComponentPool, SizeClassesGiveDistinctAlignedObjects)
{
    TLzComponentPool pool;
    std::vector<TObject> objects;
    std::set<void*> seen;
    for (const std::size_t size : {1, 7, 8, 9, 16, 24, 100, 200, 511, 512}) {
        for (int i = 0; i < 3; ++i) {
            void* p = pool.Allocate(size);
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(seen.insert(p).second) << size;
            const auto at = reinterpret_cast<std::uintptr_t>(p);
            EXPECT_EQ(at % 8, 0u) << size;
            if (size % 16 == 0) {
                EXPECT_EQ(at % 16, 0u) << size;
            }
            std::memset(p, static_cast<int>(objects.size() & 0xff), size);
            objects.push_back({p, size});
        }
    }
    ExpectIntact(objects);
    EXPECT_GT(pool.HeldBytes(), 0u);
    for (const TObject& o : objects)
        pool.Free(o.p, o.size);
}

TEST(ComponentPool, FreedSlotIsReusedWithinItsClass)
{
    struct Case {
        std::size_t first, again;  // two sizes of one class
    };
    for (const Case c : {Case{24, 24}, Case{17, 24}, Case{505, 512}, Case{1, 8}}) {
        TLzComponentPool pool;
        void* keep = pool.Allocate(c.first);  // keeps the class from going idle
        void* p = pool.Allocate(c.first);
        pool.Free(p, c.first);
        EXPECT_EQ(pool.Allocate(c.again), p) << c.first << " " << c.again;
        EXPECT_NE(pool.Allocate(c.again), p);
        pool.Free(p, c.again);
        pool.Free(keep, c.first);
    }
}

TEST(ComponentPool, BlocksAreGivenBackWhenAClassEmpties)
{
    // Few objects stay within the first block; many reach the huge blocks. Objects taken and
    // given back one at a time or many at once leave the pool the same.
    for (const bool many : {false, true}) {
        for (const int count : {10, 5000, 40000}) {
            TLzComponentPool pool;
            const std::vector<TObject> other = Fill(pool, 40, 3);
            const std::size_t before = pool.HeldBytes();
            std::vector<TObject> objects = Fill(pool, 256, count, many);
            ExpectIntact(objects);
            const std::size_t grown = pool.HeldBytes();
            EXPECT_GE(grown - before, static_cast<std::size_t>(count) * 256) << count;
            if (many) {
                std::vector<void*> ps;
                for (const TObject& o : objects)
                    ps.push_back(o.p);
                pool.FreeMany(ps.data(), ps.size(), 256);
            } else {
                for (const TObject& o : objects)
                    pool.Free(o.p, o.size);
            }
            // The emptied class keeps one block for its next objects, the rest went back.
            const std::size_t kept = pool.HeldBytes() - before;
            EXPECT_GT(kept, 0u) << count;
            EXPECT_LE(kept, std::size_t{2} << 20) << count;
            // The same objects again fit in what is held before growing.
            objects = Fill(pool, 256, count, many);
            ExpectIntact(objects);
            EXPECT_LE(pool.HeldBytes(), grown) << count;
            for (const TObject& o : objects)
                pool.Free(o.p, o.size);

            // A class with an object alive keeps its blocks; an idle pool holds nothing.
            EXPECT_FALSE(pool.ReleaseIdle());
            EXPECT_EQ(pool.HeldBytes(), before);
            ExpectIntact(other);
            for (const TObject& o : other)
                pool.Free(o.p, o.size);
            EXPECT_TRUE(pool.ReleaseIdle());
            EXPECT_EQ(pool.HeldBytes(), 0u);
        }
    }
}

TEST(ComponentPool, LargeSizesComeFromTheGeneralAllocator)
{
    TLzComponentPool pool;
    for (const std::size_t size : {kLzPoolLargest + 1, std::size_t{4096}, std::size_t{1} << 20}) {
        void* p = pool.Allocate(size);
        ASSERT_NE(p, nullptr);
        std::memset(p, 0x5a, size);
        EXPECT_EQ(pool.HeldBytes(), 0u) << size;
        pool.Free(p, size);
    }
    void* large[2] = {pool.Allocate(4096), pool.Allocate(4096)};
    pool.FreeMany(large, 2, 4096);
    pool.Free(nullptr, 64);  // nothing to give back
    EXPECT_EQ(pool.HeldBytes(), 0u);
}

TEST(ComponentPool, ThreadsShareAClass)
{
    // Once the process runs more than one thread the classes' locks are taken (a process that
    // never started one skips them): threads cutting and freeing objects of one class, alone
    // and in groups, never get the same slot twice.
    TLzComponentPool pool;
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    constexpr int kObjects = 64;
    constexpr std::size_t kSize = 48;
    std::vector<int> broken(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&pool, &broken, t] {
            std::vector<void*> mine;
            for (int round = 0; round < kRounds; ++round) {
                for (int i = 0; i < kObjects; ++i) {
                    void* p = pool.Allocate(kSize);
                    std::memset(p, t + 1, kSize);
                    mine.push_back(p);
                }
                for (void* p : mine)
                    for (std::size_t k = 0; k < kSize; ++k)
                        broken[static_cast<std::size_t>(t)] += static_cast<const unsigned char*>(p)[k] != t + 1;
                if (round % 2 == 0) {
                    pool.FreeMany(mine.data(), mine.size(), kSize);
                } else {
                    for (void* p : mine)
                        pool.Free(p, kSize);
                }
                mine.clear();
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(broken, std::vector<int>(kThreads, 0));
    EXPECT_TRUE(pool.ReleaseIdle());
}
