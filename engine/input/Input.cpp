#include "engine/input/Input.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/render/CanvasSize.h"

namespace engine {
namespace {
struct Pending {
    int fingerId;
    Vec2 position;
    TouchPhase phase;
};

struct InputState {
    std::vector<Touch> touches;  // this frame's, by finger id
    std::vector<Pending> device, injected;
    std::vector<Pending> carried;  // events a finger could not take this frame
    float deviceScroll = 0, injectedScroll = 0, scroll = 0;
    Vec2 mouse{};
    std::vector<SDL_Keycode> keysQueued, keysDown;
    std::vector<Vec2> rightQueued, rightInjected, rightClicks;
    std::set<SDL_Keycode> keysHeld;
    // Device fingers and the mouse button hold touch slots until they lift.
    std::map<SDL_FingerID, int> fingerSlots;
    bool mouseHeld = false;
};

InputState& state() {
    static InputState s;
    return s;
}

bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

bool EndsTouch(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

// The lowest touch slot no device finger (or the mouse, as touch 0) holds.
int FreeSlot() {
    InputState& s = state();
    for (int slot = 0;; ++slot) {
        bool used = (slot == 0 && s.mouseHeld);
        for (auto& [_, held] : s.fingerSlots) used = used || held == slot;
        if (!used) return slot;
    }
}

Vec2 FingerToCanvas(const SDL_TouchFingerEvent& f) {
    // The renderer's logical size has already mapped the finger into the canvas area (0..1 across it).
    return {f.x * CanvasSize::kWidth, f.y * CanvasSize::kHeight};
}

void QueueDevice(int fingerId, Vec2 p, TouchPhase phase) { state().device.push_back({fingerId, p, phase}); }

void HandleFinger(const SDL_TouchFingerEvent& f) {
    InputState& s = state();
    auto it = s.fingerSlots.find(f.fingerId);
    if (f.type == SDL_FINGERDOWN) {
        if (it != s.fingerSlots.end()) return;
        int slot = FreeSlot();
        s.fingerSlots[f.fingerId] = slot;
        QueueDevice(slot, FingerToCanvas(f), TouchPhase::Began);
    } else if (it != s.fingerSlots.end()) {
        bool up = f.type == SDL_FINGERUP;
        QueueDevice(it->second, FingerToCanvas(f), up ? TouchPhase::Ended : TouchPhase::Moved);
        if (up) s.fingerSlots.erase(it);
    }
}

void HandleMouse(const SDL_Event& e) {
    InputState& s = state();
    if (e.type == SDL_MOUSEMOTION) {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // a finger's echo: the finger itself counts
        s.mouse = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        if (s.mouseHeld) QueueDevice(0, s.mouse, TouchPhase::Moved);
        return;
    }
    if (e.button.which == SDL_TOUCH_MOUSEID) return;
    if (e.button.button == SDL_BUTTON_RIGHT && e.type == SDL_MOUSEBUTTONDOWN) {
        s.mouse = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        s.rightQueued.push_back(s.mouse);
        return;
    }
    if (e.button.button != SDL_BUTTON_LEFT) return;
    s.mouse = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
    bool down = e.type == SDL_MOUSEBUTTONDOWN;
    if (down == s.mouseHeld || (down && FreeSlot() != 0)) return;
    s.mouseHeld = down;
    QueueDevice(0, s.mouse, down ? TouchPhase::Began : TouchPhase::Ended);
}

// Focus lost: held fingers and the mouse button will not report their lift to us.
void CancelDeviceTouches() {
    InputState& s = state();
    for (auto& [_, slot] : s.fingerSlots) QueueDevice(slot, {}, TouchPhase::Canceled);
    if (s.mouseHeld) QueueDevice(0, s.mouse, TouchPhase::Canceled);
    s.fingerSlots.clear();
    s.mouseHeld = false;
}

Touch* FindTouch(int fingerId) {
    for (Touch& t : state().touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void MoveTouch(Touch& t, const Pending& e) {
    // A cancelled device touch carries no position of its own.
    Vec2 p = (e.phase == TouchPhase::Canceled && e.position == Vec2{}) ? t.position : e.position;
    t.deltaPosition += p - t.position;
    t.position = p;
}

// Applies the frame's events in order. A finger begins or ends at most once per frame, so a tap
// shorter than a frame still shows Began, then Ended the frame after.
void ApplyEvents(std::vector<Pending> events) {
    InputState& s = state();
    std::vector<int> changed, blocked;
    for (const Pending& e : events) {
        bool lifecycle = e.phase == TouchPhase::Began || EndsTouch(e.phase);
        if (Contains(blocked, e.fingerId) || (lifecycle && Contains(changed, e.fingerId))) {
            blocked.push_back(e.fingerId);
            s.carried.push_back(e);
            continue;
        }
        Touch* t = FindTouch(e.fingerId);
        if (e.phase == TouchPhase::Began && !t) {
            s.touches.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
            changed.push_back(e.fingerId);
        } else if (t && !EndsTouch(t->phase)) {
            MoveTouch(*t, e);
            if (EndsTouch(e.phase)) {
                t->phase = e.phase;
                changed.push_back(e.fingerId);
            } else if (t->phase == TouchPhase::Stationary && t->deltaPosition != Vec2{}) {
                t->phase = TouchPhase::Moved;
            }
        }
    }
}
}  // namespace

int Input::touchCount() { return static_cast<int>(state().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& t = state().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return {-1, {}, {}, TouchPhase::Canceled};
    return t[static_cast<size_t>(index)];
}

Vec2 Input::mousePosition() { return state().mouse; }

float Input::mouseScrollDelta() { return state().scroll; }

void Input::InjectTouch(int fingerId, Vec2 position, TouchPhase phase) {
    state().injected.push_back({fingerId, position, phase});
}

void Input::InjectScroll(float notches) { state().injectedScroll += notches; }

void Input::InjectKeyDown(SDL_Keycode key) { state().keysQueued.push_back(key); }

bool Input::ctrl() { return GetKey(SDLK_LCTRL) || GetKey(SDLK_RCTRL); }

const std::vector<Vec2>& Input::rightClicks() { return state().rightClicks; }

void Input::InjectRightClick(Vec2 position) { state().rightInjected.push_back(position); }

bool Input::GetKeyDown(SDL_Keycode key) {
    const auto& k = state().keysDown;
    return std::find(k.begin(), k.end(), key) != k.end();
}

bool Input::GetKey(SDL_Keycode key) { return state().keysHeld.count(key) > 0 || GetKeyDown(key); }

void Input::Clear() { state() = InputState(); }

void Input::HandleEvent(const SDL_Event& e) {
    InputState& s = state();
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(e.tfinger); break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: HandleMouse(e); break;
        case SDL_MOUSEWHEEL:
            s.deviceScroll += e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) s.keysQueued.push_back(e.key.keysym.sym);
            s.keysHeld.insert(e.key.keysym.sym);
            break;
        case SDL_KEYUP: s.keysHeld.erase(e.key.keysym.sym); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelDeviceTouches();
            break;
        default: break;
    }
}

void Input::BeginFrame() {
    InputState& s = state();
    // A touch that ended showed it for one frame; the rest stand still until an event moves them.
    std::erase_if(s.touches, [](const Touch& t) { return EndsTouch(t.phase); });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    std::vector<Pending> events;
    events.swap(s.carried);
    std::vector<Pending>& source = s.injected.empty() ? s.device : s.injected;
    events.insert(events.end(), source.begin(), source.end());
    s.device.clear();
    s.injected.clear();
    ApplyEvents(std::move(events));
    std::sort(s.touches.begin(), s.touches.end(),
              [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
    // On touch screens the pointer follows the first finger.
    if (Touch* first = FindTouch(0)) s.mouse = first->position;

    s.scroll = s.injectedScroll != 0 ? s.injectedScroll : s.deviceScroll;
    s.injectedScroll = s.deviceScroll = 0;
    s.keysDown.swap(s.keysQueued);
    s.keysQueued.clear();
    // Injected clicks replace the device's for the frame, as injected touches do.
    s.rightClicks = s.rightInjected.empty() ? s.rightQueued : s.rightInjected;
    s.rightQueued.clear();
    s.rightInjected.clear();
}

}  // namespace engine
