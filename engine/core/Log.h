#pragma once
#include <string>
#include <vector>

namespace engine {

// Console log. Lines are kept so tests can read them back; printing can be silenced.
class Log {
public:
    // Detail lines are kept like the others but printed only when verbose (--verbose).
    enum class Level { Detail, Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    static void Detail(const std::string& text) { Write(Level::Detail, text); }
    static void Info(const std::string& text) { Write(Level::Info, text); }
    static void Warning(const std::string& text) { Write(Level::Warning, text); }
    static void Error(const std::string& text) { Write(Level::Error, text); }
    static void Write(Level level, const std::string& text);

    static const std::vector<Line>& Lines();
    static bool Contains(const std::string& fragment);
    static int Count(const std::string& fragment);
    static void Clear();
    static void SetEcho(bool on);  // print to stderr (on by default)
    static void SetVerbose(bool on);  // print detail lines too (off by default)
};

}  // namespace engine
