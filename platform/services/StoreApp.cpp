/*
 * Sorts opened links between a simulated store and browser. The registered handler captures this
 * object, so the destructor must remove it.
 */
#include "platform/services/StoreApp.h"

#include <string>

#include "platform/Application.h"
#include "platform/services/PhoneServices.h"
#include "platform/services/ServiceScript.h"

namespace engine {

StoreApp::StoreApp(PhoneServices& services) : services_(services) {}

StoreApp::~StoreApp() {
    if (handlerId_) Application::RemoveUrlHandler(handlerId_);
}

void StoreApp::Install() {
    if (handlerId_) return;
    handlerId_ = Application::AddUrlHandler([this](std::string_view url) { return Open(url); });
}

bool StoreApp::Open(std::string_view url) {
    const char* app = nullptr;
    const std::string& storeLink = services_.Setting("storeAppLink");
    if (url.starts_with("market://") || (!storeLink.empty() && url.starts_with(storeLink)))
        app = "store.open";
    else if (url.starts_with("https://") || url.starts_with("http://"))
        app = "browser.open";
    if (!app) return false;
    // A refused link uses up its outcome and is not recorded.
    if (services_.Script().Next(app).kind == ServiceOutcome::Kind::Failure) return false;
    services_.Record().Add(app, {std::string(url)});
    return true;
}

}  // namespace engine
