#pragma once
#include <string>
#include <vector>

namespace engine {

// Opens a web address in the desktop's browser. Without a window (tests, scripted runs) it records the
// address instead, so a check can see what would have opened.
class UrlOpener {
public:
    // False when the address could not be handed on (the reason is logged, without the address).
    static bool Open(const std::string& url);
    static const std::vector<std::string>& Recorded();
    static void ClearRecorded();
};

}  // namespace engine
