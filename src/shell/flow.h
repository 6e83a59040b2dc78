#pragma once
// The screen flow: which control of which screen leads to which screen.
#include <optional>
#include <span>
#include <string_view>

namespace kd {

struct FlowStep {
  std::string_view from;
  std::string_view control;
  std::string_view to;
};

std::span<const FlowStep> screenFlow();
std::optional<std::string_view> flowTarget(std::string_view from, std::string_view control);

}  // namespace kd
