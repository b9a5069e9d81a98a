#pragma once
#include <cstddef>
#include <string>

// Typing a name on the battle screen (a layout slot, a unit): letters, digits, '-' and '_' (shift and minus),
// Backspace to take the last one back. While a panel takes typed keys, the one-key commands (Space, T) stay quiet.
class NameInput {
public:
    // Applies this frame's keys to `name` when `owner` is the panel that opened last (two open panels never
    // both take a key); a name the panel offered (`offered`) gives way to the first letter typed. True when
    // the name changed.
    static bool Type(const void* owner, std::string& name, bool& offered, size_t maxLength);
    static void Begin(const void* owner) { owner_ = owner; }
    // An open panel takes the keys back once the panel opened over it has closed.
    static void Resume(const void* owner) {
        if (!owner_) owner_ = owner;
    }
    static void End(const void* owner) {
        if (owner_ == owner) owner_ = nullptr;
    }
    static bool Active() { return owner_ != nullptr; }

private:
    static inline const void* owner_ = nullptr;
};
