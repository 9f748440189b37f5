#include "platform/services/StoreApp.h"

#include <string>

#include "platform/Application.h"
#include "platform/services/ServiceScript.h"

namespace engine {

StoreApp::StoreApp(ServiceScript& script, ServiceRecord& record)
    : script_(script), record_(record), handlerId_(Application::AddUrlHandler([this](std::string_view url) {
          return Open(url);
      })) {}

StoreApp::~StoreApp() { Application::RemoveUrlHandler(handlerId_); }

bool StoreApp::Open(std::string_view url) {
    const char* app = nullptr;
    if (url.starts_with("market://"))
        app = "store.open";
    else if (url.starts_with("https://") || url.starts_with("http://"))
        app = "browser.open";
    if (!app) return false;
    if (script_.Next(app).kind == ServiceOutcome::Kind::Failure) return false;
    record_.Add(app, {std::string(url)});
    return true;
}

}  // namespace engine
