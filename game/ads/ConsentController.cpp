#include "game/ads/ConsentController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

REFLECT(ConsentController, engine::Component) { t.Field("testDeviceId", &ConsentController::testDeviceId); }

namespace {
engine::ConsentSdk* Consent() { return engine::Platform::Exists() ? engine::Platform::Get().consent() : nullptr; }
}  // namespace

void ConsentController::Start() {
    engine::ConsentSdk* consent = Consent();
    // Consent is asked for the advertising; without it there is nothing to agree to.
    if (!consent || !engine::Platform::Get().ads() || gameObject().destroyQueued()) return;
    engine::ConsentSdk::Request request;
    request.tagForUnderAgeOfConsent = false;
    request.debugGeographyEea = true;
    request.testDeviceId = testDeviceId.empty() ? engine::Platform::Get().config().ads.testDeviceId : testDeviceId;
    engine::Ref<ConsentController> self(this);
    consent->RequestInfoUpdate(request, [self](const std::string& error) {
        if (!self) return;
        if (!error.empty()) {
            engine::Log::Warning("consent: " + error);
            return;
        }
        if (Consent()->IsConsentFormAvailable()) self->LoadForm();
    });
}

void ConsentController::LoadForm() {
    engine::Ref<ConsentController> self(this);
    Consent()->LoadForm([self](std::shared_ptr<engine::ConsentSdk::Form> form, const std::string& error) {
        if (!self) return;
        if (!error.empty() || !form) {
            engine::Log::Warning("consent: the form did not load: " + error);
            return;
        }
        self->form_ = form;
        if (Consent()->status() != engine::ConsentSdk::Status::Required) return;
        form->Show([self](const std::string& dismissError) {
            if (!self) return;
            if (!dismissError.empty()) {
                engine::Log::Warning("consent: " + dismissError);
                return;
            }
            self->LoadForm();
        });
    });
}
