#pragma once
// A platform for the developer tools and benchmarks that run the GIF
// splitter without windows, sound or a clock.
#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "media/media_files.h"
#include "model/quiet_platform.h"
#include "platform/qt/qt_platform.h"

namespace kd::tools {

// Just enough of a platform to split animations outside the program: files
// from the disk, every frame decoded at once by the program's own decoder.
class QuietPlatform : public kd::QuietPlatform {
 public:
  Picture loadPicture(const std::string&) override { return nullptr; }
  Picture decodePicture(std::span<const std::uint8_t> bytes) override {
    return decodePictureBytes(bytes, "memory");
  }
  FileBytes readFile(const std::string& path, std::size_t maxBytes) override {
    return media::readFileFromDisk(path, maxBytes);
  }
  std::string programFolder() const override { return "."; }
  std::string currentDirectory() const override { return "."; }
};

}  // namespace kd::tools
