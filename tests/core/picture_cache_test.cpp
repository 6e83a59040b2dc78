// The decoded pictures the program keeps for screens visited again stay
// within their budget, the picture used longest ago going first.
#include <gtest/gtest.h>

#include "media/picture_cache.h"

namespace kd::media {
namespace {

// A picture of side × side pixels: side² × 4 bytes decoded.
Picture square(int side) {
  auto picture = std::make_shared<PictureData>();
  picture->width = side;
  picture->height = side;
  return picture;
}

TEST(PictureCache, KeepsItsBudgetAndDropsTheLeastRecentlyUsedFirst) {
  PictureCache cache;
  // Four pictures of a quarter of the budget each fill it exactly.
  const int quarter = 1024;
  ASSERT_EQ(std::size_t{quarter} * quarter * 4 * 4, PictureCache::kBudgetBytes);
  for (const char* key : {"a", "b", "c", "d"}) cache.store(key, square(quarter));
  EXPECT_EQ(cache.bytes(), PictureCache::kBudgetBytes);

  ASSERT_NE(cache.find("a"), nullptr);  // "a" is now the most recently used
  cache.store("e", square(quarter));
  EXPECT_EQ(cache.find("b"), nullptr);  // the one used longest ago went
  for (const char* key : {"a", "c", "d", "e"}) EXPECT_NE(cache.find(key), nullptr) << key;
  EXPECT_EQ(cache.bytes(), PictureCache::kBudgetBytes);

  // Room for a bigger picture is made by dropping as many as it takes.
  cache.store("f", square(2 * quarter - 1));
  EXPECT_NE(cache.find("f"), nullptr);
  EXPECT_LE(cache.bytes(), PictureCache::kBudgetBytes);

  // A picture bigger than the whole budget is not kept, and costs no other.
  const std::size_t before = cache.bytes();
  cache.store("huge", square(2 * quarter + 1));
  EXPECT_EQ(cache.find("huge"), nullptr);
  EXPECT_EQ(cache.bytes(), before);
}

}  // namespace
}  // namespace kd::media
