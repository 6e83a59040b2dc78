/*
 * Finds and stores decoded pictures, keeping the use list, the key map and the byte total in step.
 */
#include "media/picture_cache.h"

namespace kd::media {

namespace {
std::size_t pixelBytes(const Picture& picture) {
  return static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height) * 4;
}
}  // namespace

Picture PictureCache::find(const std::string& key) {
  auto it = pictures_.find(key);
  if (it == pictures_.end()) return nullptr;
  // Moves the list node itself, so the iterator kept in the entry stays valid.
  order_.splice(order_.begin(), order_, it->second.use);
  return it->second.picture;
}

void PictureCache::store(const std::string& key, const Picture& picture) {
  if (!picture || pixelBytes(picture) > kBudgetBytes || pictures_.contains(key)) return;
  // Stops before order_ runs empty: with nothing held bytes_ is 0, and the picture alone fits the
  // budget.
  while (bytes_ + pixelBytes(picture) > kBudgetBytes) {
    auto oldest = pictures_.find(order_.back());
    bytes_ -= pixelBytes(oldest->second.picture);
    pictures_.erase(oldest);
    order_.pop_back();
  }
  order_.push_front(key);
  pictures_.emplace(key, Entry{picture, order_.begin()});
  bytes_ += pixelBytes(picture);
}

}  // namespace kd::media
