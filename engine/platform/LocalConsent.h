#pragma once
#include "engine/platform/ConsentSdk.h"
#include "engine/platform/DelayQueue.h"

#include <memory>

namespace engine {

// Consent asked on this machine: required when the configuration says so and the player has not answered
// yet; the form is the game's own panel (template system/ConsentForm) and the answer is kept in the
// settings store under "consentStatus" (1 answered) and "consentPersonalized" (1 agreed, 0 declined).
class LocalConsent : public ConsentSdk {
public:
    explicit LocalConsent(bool required) : required_(required) {}

    void RequestInfoUpdate(const Request& request, std::function<void(const std::string&)> done) override;
    bool IsConsentFormAvailable() const override { return updated_ && required_; }
    void LoadForm(std::function<void(std::shared_ptr<Form>, const std::string&)> done) override;
    Status status() const override;

    void Advance(double dt) { queue_.Advance(dt); }
    // Answers the form that is showing, as its buttons do (false when none is showing).
    bool Answer(bool agree);

private:
    class PanelForm;
    bool required_;
    bool updated_ = false;
    DelayQueue queue_;
    // The form on screen, owned here rather than by itself, so one still open at exit goes with the service.
    std::shared_ptr<PanelForm> showing_;
};

}  // namespace engine
