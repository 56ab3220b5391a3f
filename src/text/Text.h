// Text helpers shared by the layers above: plain C++.
#pragma once

#include <string>

namespace text {

// Removes every character of code 0..32 from both ends, never from the middle.
std::string Trim(const std::string& text);

}  // namespace text
