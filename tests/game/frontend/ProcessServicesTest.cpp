#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/ads/AdServiceManager.h"
#include "game/ads/AnalyticsEvents.h"
#include "game/ads/NativeAdsManager.h"
#include "game/frontend/LoadSceneController.h"
#include "game/frontend/ProcessServices.h"
#include "tests/support/PlatformFixture.h"

using namespace engine;

class ProcessServicesTest : public PlatformFixture {};

// The menu builds the services; every later scene finds them alive and builds no copy of its own, so no
// single-instance service reports a duplicate.
TEST_F(ProcessServicesTest, LaterScenesReuseTheServicesOfTheFirst) {
    StartPlatform("fill");
    scenes.LoadScene(0);
    GameObject* first = ProcessServices::built();
    ASSERT_NE(first, nullptr);
    Ref<AdServiceManager> ads(AdServiceManager::Instance.get());
    for (int scene : {1, 2, 3, 3, 0}) {
        SCOPED_TRACE(scene);
        scenes.LoadScene(scene);
        Frames(2);
        EXPECT_EQ(ProcessServices::built(), first);
        EXPECT_EQ(AdServiceManager::Instance.get(), ads.get());
        EXPECT_EQ(engine().FindObjectsOfType<NativeAdsManager>().size(), 1u);
        EXPECT_EQ(engine().FindObjectsOfType<LoadSceneController>().size(), 1u);
        EXPECT_EQ(engine().FindObjectsOfType<AnalyticsEvents>().size(), 1u);
    }
    EXPECT_EQ(Log::Count("[SingletonComponent] Instance already set for type NativeAdsManager"), 0);
}
