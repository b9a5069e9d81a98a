#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Placements as battle files and saved layouts hold them: [{"item": "Ragdoll", "x": -6, "y": 0}, ...], each on
// the side of its x, as a tap there would place it.
class PlaceList {
public:
    struct Entry {
        std::string item;
        float x = 0, y = 0;
    };
    // Placements outside these are refused: the camera pans over x in -35..35, the ground line is y = 0.
    static constexpr double kFieldHalfWidth = 40, kFieldHeight = 40;

    // Reads a "place" list; returns the error, naming `file` and the entry, or empty.
    static std::string Parse(const nlohmann::json& place, const std::string& file, std::vector<Entry>& out);
    static nlohmann::json ToJson(const std::vector<Entry>& place);
    // A number as a script keeps it: rounded to a float when it fits one, so a file written back reads the same.
    static double AsFloat(double d);
};
