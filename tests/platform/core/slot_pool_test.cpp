/*
 * Tests a pool that keeps values in numbered slots and hands out handles to them. Handles to the
 * same slot differ once it is reused, so an old one reads as null instead of finding the new
 * value.
 */
#include "platform/core/slot_pool.h"

#include <gtest/gtest.h>

#include <string>

namespace cf {
namespace {

// Declared but not defined, as it only sets this handle type apart at compile time.
struct ThingTag;
using Pool = SlotPool<std::string, ThingTag>;

TEST(SlotPool, ARemovedHandleGoesStaleEvenWhenItsSlotIsReused) {
  Pool pool;
  const auto a = pool.add("a");
  const auto b = pool.add("b");
  pool.remove(a);
  EXPECT_EQ(pool.get(a), nullptr);
  const auto c = pool.add("c");
  EXPECT_EQ(c.index, a.index);
  EXPECT_NE(c, a);
  EXPECT_EQ(pool.get(a), nullptr);
  EXPECT_EQ(*pool.get(c), "c");
  EXPECT_EQ(*pool.get(b), "b");
  EXPECT_FALSE(pool.contains({}));
  EXPECT_EQ(pool.size(), 2u);
}

TEST(SlotPool, FreedSlotsAreReusedLastFreedFirstOrLowestFirst) {
  struct Case {
    SlotReuse reuse;
    std::uint32_t first, second;  // indices of the next two adds after freeing 1 then 3
  };
  for (const Case& c : {Case{SlotReuse::LastFreed, 3, 1}, Case{SlotReuse::Lowest, 1, 3}}) {
    // A capacity of 0 sets no bound: the loop below adds five values and a sixth slot is still
    // granted.
    Pool pool(0, c.reuse);
    Handle<ThingTag> h[5];
    for (auto& x : h) x = pool.add("x");
    pool.remove(h[1]);
    pool.remove(h[3]);
    EXPECT_EQ(pool.add("y").index, c.first);
    EXPECT_EQ(pool.add("z").index, c.second);
    EXPECT_EQ(pool.add("new").index, 5u) << "no free slot left: a new one at the end";
  }
}

TEST(SlotPool, AFullBoundedPoolRefusesAndForEachWalksLiveSlotsInIndexOrder) {
  Pool pool(2);
  const auto a = pool.add("a");
  pool.add("b");
  EXPECT_FALSE(pool.add("c"));
  pool.remove(a);
  EXPECT_TRUE(pool.add("d"));
  std::string seen;
  pool.forEach([&](Handle<ThingTag>, const std::string& s) { seen += s; });
  // "d" took slot 0, which "a" had left, so it comes before the older "b" in slot 1.
  EXPECT_EQ(seen, "db");
}

}  // namespace
}  // namespace cf
