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

    // True from start-up until the consent question is settled: the service answered that no form is
    // needed, the player answered the form, or the form cannot be shown. Advertisements wait meanwhile, so
    // that none shows over or under a form the player has not answered.
    static bool Asking() { return static_cast<bool>(asking_); }

protected:
    void Awake() override;
    void Start() override;

private:
    void LoadForm();
    void Settle();
    std::shared_ptr<engine::ConsentSdk::Form> form_;
    static inline engine::Ref<ConsentController> asking_;
};
