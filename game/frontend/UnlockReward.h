#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Text.h"

// The one dialog that offers a rewarded advertisement, for coins or to unlock a button. The waiting request
// learns true when the ad was watched, false when it was closed or no ad could show.
class UnlockReward : public engine::Component {
    REFLECT_TYPE(UnlockReward)
    static inline engine::Ref<UnlockReward> instance;
    using Request = std::function<void(bool)>;

    engine::Ref<engine::Text> message;
    engine::Ref<engine::GameObject> unlockPanel;

    void UnlockRequest(Request callback);
    void UnlockRequest(Request callback, const std::string& _message);
    void UnlockClick();
    void CloseClick();
    void HidePanel();
    bool waiting() const { return static_cast<bool>(currentRequest); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Request currentRequest;
};
