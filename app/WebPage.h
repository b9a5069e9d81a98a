#pragma once

class App;

// What the page's script (and its browser test) may ask of the running game in the browser build.
struct WebPage {
    static inline App* app = nullptr;
};
