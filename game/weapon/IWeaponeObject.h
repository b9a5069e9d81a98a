#pragma once

// Marks a weapon part or projectile whose sprite the fighter's facing update must not flip.
class IWeaponeObject {
public:
    virtual ~IWeaponeObject() = default;
};
