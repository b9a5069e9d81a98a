#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// What the fuzz targets share: a scratch content folder that sees the real content through links and
// holds the fuzzed file, so loaders resolve every other asset as the game does.
namespace fuzz {

// The scratch root, made on first use; the content root points at it from then on.
const std::string& ScratchContent();
// Writes the input into the scratch folder at `relative` (e.g. "templates/__fuzz.json"); returns the path.
std::string WriteInput(const std::string& relative, const uint8_t* data, size_t size);

}  // namespace fuzz
