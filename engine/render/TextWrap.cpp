/*
 * Greedy word wrap: each word joins the current line if the result still fits, otherwise it starts
 * the next one.
 */
#include "engine/render/TextWrap.h"

#include <sstream>

namespace engine {

std::vector<std::string> WrapWords(const std::string& text, float width,
                                   const std::function<float(const std::string&)>& measure) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        std::string longer = line.empty() ? word : line + " " + word;
        if (line.empty() || measure(longer) <= width) {
            line = std::move(longer);
        } else {
            lines.push_back(line);
            line = word;
        }
    }
    if (!line.empty()) lines.push_back(line);
    // Text of nothing but whitespace yields no words, so it comes back unchanged as one line.
    if (lines.empty() && !text.empty()) lines.push_back(text);
    return lines;
}

}  // namespace engine
