#pragma once

#include <string>
#include <variant>
#include <vector>

namespace hexolo {

// One stored entry. The alternative's index is also its type code in the store file, so the
// order is fixed.
using StoreValue = std::variant<int, float, std::string, std::vector<int>>;

}  // namespace hexolo
