/*
 * Switches the component's own object off on waking when the host is a browser.
 */
#include "engine/platform/DesktopOnly.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Host.h"

namespace engine {

REFLECT(DesktopOnly, Component) {}

void DesktopOnly::Awake() {
    if (Host::browser) gameObject().SetActive(false);
}

}  // namespace engine
