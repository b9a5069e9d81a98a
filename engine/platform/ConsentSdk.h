#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

// The consent service: what the player agreed to, and the form that asks.
class ConsentSdk {
public:
    enum class Status { Unknown, NotRequired, Required, Obtained };
    struct Request {
        bool tagForUnderAgeOfConsent = false;
        bool debugGeographyEea = false;
        std::string testDeviceId;
    };
    class Form {
    public:
        virtual ~Form() = default;
        // `dismissed` runs once the player has answered (an empty error) or the form could not show.
        virtual void Show(std::function<void(const std::string& error)> dismissed) = 0;
    };

    virtual ~ConsentSdk() = default;
    virtual void RequestInfoUpdate(const Request& request, std::function<void(const std::string& error)> done) = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual void LoadForm(std::function<void(std::shared_ptr<Form>, const std::string& error)> done) = 0;
    virtual Status status() const = 0;
};

}  // namespace engine
