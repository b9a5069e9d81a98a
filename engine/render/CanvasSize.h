#pragma once

namespace engine {

// The reference screen every picture is composed on. Windows scale it to fit (letterboxed);
// touches, UI commands and camera conversions are all in its pixels, y growing downwards.
struct CanvasSize {
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
};

}  // namespace engine
