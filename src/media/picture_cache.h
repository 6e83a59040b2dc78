#pragma once
// Decoded pictures by a key that names their bytes, so a screen visited
// again, or the lesson furniture every screen shows, comes without decoding
// again. The cache holds at most kBudgetBytes of pixels: the picture used
// longest ago goes first.
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "model/types.h"

namespace kd::media {

class PictureCache {
 public:
  static constexpr std::size_t kBudgetBytes = 16 * 1024 * 1024;

  Picture find(const std::string& key);
  void store(const std::string& key, const Picture& picture);
  void clear() {
    order_.clear();
    pictures_.clear();
    bytes_ = 0;
  }
  std::size_t bytes() const { return bytes_; }

 private:
  struct Entry {
    Picture picture;
    std::list<std::string>::iterator use;  // its place in order_
  };
  std::list<std::string> order_;  // most recently used first
  std::unordered_map<std::string, Entry> pictures_;
  std::size_t bytes_ = 0;
};

}  // namespace kd::media
