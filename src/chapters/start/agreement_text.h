#pragma once
#include <string>
namespace kd {
// The terms of use shown on the agreement screen, lines broken with CR LF.
std::string agreementText();
}  // namespace kd
