#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/platform/AdvertisingSdk.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class NativeAdHandler;

// A slot in the item bar that shows the native ad of the handler labelled `ids`; its `content` shows only
// while an ad is there.
class NativeAdsItem : public engine::Component {
    REFLECT_TYPE(NativeAdsItem)
    std::string ids;
    engine::Ref<engine::Image> img;
    engine::Ref<engine::Image> image_large;
    engine::Ref<engine::Image> adChoiseIcon;
    engine::Ref<engine::Text> headline;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Text> ctaText;
    engine::Ref<engine::Text> adText;
    engine::Ref<engine::GameObject> content;
    bool useImage = false;

    // The slot's own button: the player tapped the ad.
    void Click();
    bool registered() const { return isset; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Register();
    void NativeLoaded();
    engine::Ref<NativeAdHandler> handle;
    engine::EventToken token_ = 0;
    bool isset = false;
};
