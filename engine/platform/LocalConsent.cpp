/*
 * Answers consent requests from the saved preferences and asks the player with a panel of the
 * game's own UI. An info update comes first, since the status stays unknown until it is done; then
 * a loaded form is shown, and a tap on one of its buttons is queued, saved and reported to the
 * dismissed callback. Everything queued runs only as the service's delay queue is advanced.
 */
#include "engine/platform/LocalConsent.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {
// Saved under this name between runs: after a rename, earlier answers would no longer be found and
// status() would ask for consent again.
constexpr const char* kStatusKey = "consentStatus";
constexpr const char* kPersonalizedKey = "consentPersonalized";

Button* FindButton(GameObject& root, const std::string& name) {
    for (Transform* c : root.transform().children()) {
        if (c->gameObject().name == name) return c->gameObject().GetComponent<Button>();
        if (Button* b = FindButton(c->gameObject(), name)) return b;
    }
    return nullptr;
}
}  // namespace

class LocalConsent::PanelForm : public ConsentSdk::Form, public std::enable_shared_from_this<PanelForm> {
public:
    explicit PanelForm(LocalConsent& owner) : owner_(owner) {}
    // Takes the panel down if the form is dropped while still on screen.
    ~PanelForm() override {
        if (panel_ && Engine::Exists()) engine::Destroy(panel_.get());
    }
    void Show(std::function<void(const std::string&)> dismissed) override {
        dismissed_ = std::move(dismissed);
        const char* name = "system/ConsentForm";
        if (!Engine::Exists() || !Resources::Exists<Template>(name)) {
            Finish("no consent form to show");
            return;
        }
        panel_ = Instantiate(Resources::Load<Template>(name));
        DontDestroyOnLoad(panel_.get());
        // Weak, so that the button's listener does not keep the form alive; the queued step holds
        // it strongly until Answer has run, outside the button's click handling.
        std::weak_ptr<PanelForm> self = shared_from_this();
        // A plain copy of the answer: clang 14 cannot capture a structured binding (the fuzz build).
        for (const auto& choice : {std::pair{"ConsentAccept", true}, std::pair{"ConsentDecline", false}})
            if (Button* b = FindButton(*panel_, choice.first))
                b->onClick.AddListener([self, agree = choice.second] {
                    if (auto f = self.lock()) f->owner_.queue_.After(0, [f, agree] { f->Answer(agree); });
                });
        owner_.showing_ = shared_from_this();  // the service holds the form while it shows, and no longer
    }
    void Answer(bool agree) {
        // Declining is an answer too: 1 is stored either way, and only the second key tells the
        // two apart.
        PlayerPrefs::SetInt(kStatusKey, 1);
        PlayerPrefs::SetInt(kPersonalizedKey, agree ? 1 : 0);
        Log::Info(std::string("consent: the player ") + (agree ? "agreed" : "declined"));
        Finish("");
    }

private:
    void Finish(const std::string& error) {
        if (panel_ && Engine::Exists()) engine::Destroy(panel_.get());
        panel_.Reset();
        // The form lives until its callback has run, then the service lets it go.
        std::shared_ptr<PanelForm> keep = owner_.showing_.get() == this ? std::move(owner_.showing_) : nullptr;
        auto done = std::move(dismissed_);
        if (done) done(error);
    }
    // A plain reference, so a form must not be shown or answered once its service is gone.
    LocalConsent& owner_;
    Ref<GameObject> panel_;
    std::function<void(const std::string&)> dismissed_;
};

void LocalConsent::RequestInfoUpdate(const Request&, std::function<void(const std::string&)> done) {
    queue_.After(0.1, [this, done = std::move(done)] {
        // Set before the callback, so status() called inside it already gives the real state.
        updated_ = true;
        if (done) done("");
    });
}

void LocalConsent::LoadForm(std::function<void(std::shared_ptr<Form>, const std::string&)> done) {
    queue_.After(0.1, [this, done = std::move(done)] {
        if (!IsConsentFormAvailable()) {
            if (done) done(nullptr, "no form available");
            return;
        }
        if (done) done(std::make_shared<PanelForm>(*this), "");
    });
}

ConsentSdk::Status LocalConsent::status() const {
    // An answer saved in an earlier run stays hidden until this run's info update is done.
    if (!updated_) return Status::Unknown;
    if (!required_) return Status::NotRequired;
    return PlayerPrefs::GetInt(kStatusKey, 0) > 0 ? Status::Obtained : Status::Required;
}

bool LocalConsent::Answer(bool agree) {
    // Answers at once rather than through the queue. The local copy keeps the form alive while
    // Finish clears showing_.
    std::shared_ptr<PanelForm> f = showing_;
    if (!f) return false;
    f->Answer(agree);
    return true;
}

}  // namespace engine
