#pragma once
// The addresses of the chapter's mock sites, in one table of defaults. Every
// host is made up and lies under the reserved top-level domain ".example", so
// none can lead to a real site; nothing in the chapter opens them anyway. A
// school may still change one in the settings file under its key.
#include <string>
#include <string_view>

namespace kd::links {

struct AddressDefault {
  const char* key;
  const char* url;
};
extern const AddressDefault kAddressDefaults[];
extern const int kAddressCount;

// The address under `key`; a key that is not in the table is a slip in a
// screen's table and throws.
std::string address(std::string_view key);
// The host of an address: without its scheme and without its path.
std::string hostName(const std::string& url);

}  // namespace kd::links
