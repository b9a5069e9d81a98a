#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Breaks text at spaces into lines no wider than `width` as `measure` sees them. A word wider than the
// width alone keeps a line of its own (the caller shrinks it to fit). Never returns an empty list for
// non-empty text.
std::vector<std::string> WrapWords(const std::string& text, float width,
                                   const std::function<float(const std::string&)>& measure);

}  // namespace engine
