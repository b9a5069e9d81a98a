#pragma once

class PetController;

// One state of a pet; a new object per transition, one alive at a time.
class PetState {
public:
    enum class Kind { Waiting, Idle, Moving, Attack };
    virtual ~PetState() = default;
    virtual Kind kind() const = 0;
    virtual void EnterState(PetController*) {}
    virtual void UpdateState(PetController*) {}
    virtual void ExitState(PetController*) {}
};

// The plain pet's states. They live in their own namespace: their names are common words.
namespace pet {

// Before the fight: faces the default side of the pet's team.
class Waiting : public PetState {
public:
    Kind kind() const override { return Kind::Waiting; }
    void UpdateState(PetController* controller) override;
};

// Does nothing; nothing enters it.
class Idle : public PetState {
public:
    Kind kind() const override { return Kind::Idle; }
};

// Bites (or breathes) about `attackDuration` seconds after it was entered, and again every `attackDuration`
// seconds or so: each interval is drawn afresh around it.
class Attack : public PetState {
public:
    Kind kind() const override { return Kind::Attack; }
    void EnterState(PetController* controller) override;
    void UpdateState(PetController* controller) override;

private:
    float delta = 0;
    float wait = 0;
};

// Runs towards the target while it is out of range.
class Moving : public PetState {
public:
    Kind kind() const override { return Kind::Moving; }
    void UpdateState(PetController* controller) override;
};

}  // namespace pet
