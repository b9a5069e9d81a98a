#pragma once

// Marks animal combatants; the eagle tells animal targets apart by it.
class IAnimal {
public:
    virtual ~IAnimal() = default;
};
