#include "model/runtime.h"

#include <algorithm>
#include <stdexcept>

namespace kd {

Runtime::Runtime(Platform& platform) : platform_(platform) {}

Runtime::~Runtime() {
  // Screens may refer to each other; drop timers first, then the screens.
  for (auto& s : screens_) s->unloadNow();
  screens_.clear();
  graveyard_.clear();
}

void Runtime::registerScreen(std::string name, Factory factory) {
  factories_[std::move(name)] = std::move(factory);
}

bool Runtime::knows(std::string_view name) const { return factories_.contains(name); }

std::vector<std::string> Runtime::screenNames() const {
  std::vector<std::string> names;
  for (const auto& [name, factory] : factories_) names.push_back(name);
  return names;
}

Screen& Runtime::newInstance(std::string_view name) {
  auto it = factories_.find(name);
  if (it == factories_.end()) throw std::logic_error("no screen " + std::string(name));
  screens_.push_back(it->second(*this));
  return *screens_.back();
}

Screen& Runtime::shared(std::string_view name) {
  if (auto it = shared_.find(name); it != shared_.end()) return *it->second;
  Screen& s = newInstance(name);
  shared_.emplace(std::string(name), &s);
  return s;
}

void Runtime::load(Screen& screen) {
  if (screen.isLoaded() || ended_) return;
  ++loadingDepth_;
  try {
    screen.load();
  } catch (...) {
    --loadingDepth_;
    throw;
  }
  --loadingDepth_;
}

void Runtime::show(Screen& screen) {
  load(screen);
  if (!screen.isLoaded()) return;
  screen.visible_ = true;
  std::erase(showOrder_, &screen);
  showOrder_.push_back(&screen);
  if (observer_) observer_->screenShown(screen);
}

void Runtime::hide(Screen& screen) {
  load(screen);
  if (!screen.isLoaded()) return;
  screen.visible_ = false;
  std::erase(showOrder_, &screen);
  if (observer_) observer_->screenHidden(screen);
}

void Runtime::unload(Screen& screen) {
  const bool wasLoaded = screen.isLoaded();
  screen.unloadNow();
  std::erase(showOrder_, &screen);
  std::erase_if(shared_, [&](const auto& entry) { return entry.second == &screen; });
  if (wasLoaded && observer_) observer_->screenUnloaded(screen);
  auto it = std::find_if(screens_.begin(), screens_.end(),
                         [&](const auto& s) { return s.get() == &screen; });
  if (it == screens_.end()) return;
  graveyard_.push_back(std::move(*it));
  screens_.erase(it);
  if (dispatchDepth_ == 0) graveyard_.clear();
}

void Runtime::endProgram() {
  if (ended_) return;
  ended_ = true;
  // Every screen goes at once; no Unload handlers run.
  for (auto& s : screens_) {
    const bool wasLoaded = s->isLoaded();
    s->unloadNow();
    if (wasLoaded && observer_) observer_->screenUnloaded(*s);
  }
  showOrder_.clear();
  platform_.quit();
}

void Runtime::start(std::string_view startScreen) {
  Screen& first = newInstance(startScreen);
  dispatch([&] { show(first); });
}

std::vector<Screen*> Runtime::screens() const {
  std::vector<Screen*> out;
  for (const auto& s : screens_) out.push_back(s.get());
  return out;
}

Screen* Runtime::visibleScreen() const { return showOrder_.empty() ? nullptr : showOrder_.back(); }

Screen* Runtime::find(std::string_view name) const {
  for (const auto& s : screens_)
    if (s->name() == name && s->isLoaded()) return s.get();
  return nullptr;
}

void Runtime::dispatch(const std::function<void()>& handler) {
  if (ended_) return;
  struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  };
  {
    Depth scope(dispatchDepth_);
    handler();
  }
  if (dispatchDepth_ == 0) graveyard_.clear();
}

}  // namespace kd
