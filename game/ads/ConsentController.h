#pragma once
#include <memory>
#include <string>

#include "engine/data/Reflection.h"
#include "engine/platform/ConsentSdk.h"

// Asks the consent service whether the player must be asked, and shows its form while consent is required
// (the form comes back after each dismissal until the answer is in).
class ConsentController : public engine::Component {
    REFLECT_TYPE(ConsentController)
    std::string testDeviceId;

protected:
    void Start() override;

private:
    void LoadForm();
    std::shared_ptr<engine::ConsentSdk::Form> form_;
};
