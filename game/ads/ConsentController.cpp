/*
 * Puts the consent question to the platform's service through a chain of callbacks. Awake claims
 * the shared asking_ reference, Start requests the consent information, and LoadForm loads and
 * shows a form, going round again after a clean dismissal. Settle frees the reference that
 * Asking() reads, on errors as well as on an answer. The callbacks do nothing once the component
 * is gone.
 */
#include "game/ads/ConsentController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

REFLECT(ConsentController, engine::Component) { t.Field("testDeviceId", &ConsentController::testDeviceId); }

namespace {
// Null without a platform or a consent service. Awake tests this before claiming asking_, and the
// later steps rely on that.
engine::ConsentSdk* Consent() { return engine::Platform::Exists() ? engine::Platform::Get().consent() : nullptr; }
}  // namespace

void ConsentController::Awake() {
    // Consent is asked for the advertising; without it there is nothing to agree to.
    // A copy met in a later scene leaves the question to the one already asking.
    if (Consent() && engine::Platform::Get().ads() && !gameObject().destroyQueued() && !asking_) asking_ = this;
}

void ConsentController::Settle() {
    // Only the holder may free the claim, so another copy cannot end a question still open.
    if (asking_.get() == this) asking_.Reset();
}

void ConsentController::Start() {
    if (asking_.get() != this) return;
    engine::ConsentSdk* consent = Consent();
    engine::ConsentSdk::Request request;
    request.tagForUnderAgeOfConsent = false;
    request.debugGeographyEea = true;
    // The component's own identifier wins; an empty one falls back to the configuration.
    request.testDeviceId = testDeviceId.empty() ? engine::Platform::Get().config().ads.testDeviceId : testDeviceId;
    engine::Ref<ConsentController> self(this);
    consent->RequestInfoUpdate(request, [self](const std::string& error) {
        if (!self) return;
        if (!error.empty()) {
            engine::Log::Warning("consent: " + error);
            self->Settle();
            return;
        }
        if (Consent()->IsConsentFormAvailable())
            self->LoadForm();
        else
            self->Settle();
    });
}

void ConsentController::LoadForm() {
    engine::Ref<ConsentController> self(this);
    Consent()->LoadForm([self](std::shared_ptr<engine::ConsentSdk::Form> form, const std::string& error) {
        if (!self) return;
        if (!error.empty() || !form) {
            engine::Log::Warning("consent: the form did not load: " + error);
            self->Settle();
            return;
        }
        // Held in the member so the form stays alive after this callback returns.
        self->form_ = form;
        // The way out of the loop: after an answer the next pass finds another status and stops
        // before showing the new form.
        if (Consent()->status() != engine::ConsentSdk::Status::Required) {
            self->Settle();
            return;
        }
        form->Show([self](const std::string& dismissError) {
            if (!self) return;
            if (!dismissError.empty()) {
                engine::Log::Warning("consent: " + dismissError);
                self->Settle();
                return;
            }
            self->LoadForm();
        });
    });
}
