#pragma once
// The link page: fourteen links whose addresses show in the information bar;
// each leads to its own mock site, which leads back to a fresh link page.
#include <memory>
#include "model/runtime.h"

namespace kd {
class Runtime;
class Screen;
}  // namespace kd

namespace kd::links {

struct PageLink {
  const char* text;
  const char* addressKey;
};
// Link i leads to frmKlaverdak2E(i + 1).
extern const PageLink kPageLinks[14];

ScreenEntry linkPageScreen();

}  // namespace kd::links
