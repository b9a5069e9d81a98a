#pragma once

// Something held that mirrors itself with its holder's facing; fighters leave its sprites alone.
class IWeapone {
public:
    virtual ~IWeapone() = default;
    virtual void SetWeaponeDirection(float direction) = 0;
};
