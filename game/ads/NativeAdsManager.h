#pragma once
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/Singleton.h"
#include "game/ads/NativeAdHandler.h"

// The native-ad loaders of the process, found by their label.
class NativeAdsManager : public Singleton<NativeAdsManager> {
    REFLECT_TYPE(NativeAdsManager)
    std::vector<engine::Ref<NativeAdHandler>> totalLoaders;

    NativeAdHandler* GetHandle(const std::string& id) const;
    // Loads every handler's ad in turn, a second apart.
    void LoadAllAds();

protected:
    void OnAwake() override;

private:
    engine::Routine LoadingAll();
};
