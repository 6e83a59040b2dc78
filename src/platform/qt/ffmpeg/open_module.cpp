// The program's decoder: the module beside the program, loaded when the
// first clip opens. FFmpeg and the dozens of libraries it brings are then
// no part of the start.
#include <dlfcn.h>

#include <QCoreApplication>

#include "platform/qt/clip_decoder.h"

namespace kd::media {

namespace {
using OpenFunction = ClipDecoder* (*)(const char*, bool);

OpenFunction openFunction() {
  static const OpenFunction function = [] {
    const QString module = QCoreApplication::applicationDirPath() + "/libklaverdak_clips.so";
    void* handle = dlopen(module.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return OpenFunction{};
    return reinterpret_cast<OpenFunction>(dlsym(handle, "klaverdakOpenClipDecoder"));
  }();
  return function;
}
}  // namespace

std::unique_ptr<ClipDecoder> openFfmpegClipDecoder(const std::string& path, bool withSound) {
  const OpenFunction open = openFunction();
  if (open == nullptr) return nullptr;  // without the module clips stay black
  return std::unique_ptr<ClipDecoder>(open(path.c_str(), withSound));
}

}  // namespace kd::media
