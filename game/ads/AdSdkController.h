#pragma once
#include "engine/data/Reflection.h"

// Starts the advertising SDK once per process; its completion loads the native ads.
class AdSdkController : public engine::Component {
    REFLECT_TYPE(AdSdkController)
    static inline engine::Ref<AdSdkController> Instance;
    static inline bool _isInitialized = false;

    static void StartInitMobileAds();
    void OpenAdInspector();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline bool starting_ = false;
};
