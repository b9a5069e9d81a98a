#pragma once

// Build constants.
struct Config {
    static constexpr bool testMode = false;
};
