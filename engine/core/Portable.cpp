#include "engine/core/Portable.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace engine {

// strtod on every toolchain, so the desktop and browser builds read a number the same way; the game never
// changes the C locale, so the decimal point is always '.'.
bool ParseDouble(std::string_view text, double& out) {
    if (text.empty()) return false;
    // strtod also takes what from_chars does not: leading blanks or '+', and hexadecimal.
    char first = text.front();
    if (!(first == '-' || first == '.' || (first >= '0' && first <= '9'))) return false;
    for (char c : text)
        if (c == 'x' || c == 'X' || c == 'p' || c == 'P' || c == ' ') return false;
    std::string copy(text);
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = v;
    return true;
}

}  // namespace engine
