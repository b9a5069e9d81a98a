#pragma once

// The integer keys the game keeps in the persistent store (an absent key reads 0).
namespace PrefKeys {
inline constexpr const char* level = "level";                // current dungeon level
inline constexpr const char* largestLevel = "largestLevel";  // highest dungeon level reached
inline constexpr const char* currentMap = "currentMap";      // battlefield variant
inline constexpr const char* IsShowTutorial = "IsShowTutorial";
inline constexpr const char* rate = "rate";                  // store page opened from the rating prompt
}  // namespace PrefKeys
