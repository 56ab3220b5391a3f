/*
 * Sets ARIA attributes directly on the given element, so a repeated call replaces the earlier
 * value.
 */
#include "web/Accessible.h"

namespace forms {

void SetRole(val element, const char* role)
{
    // Embind turns std::string into a JavaScript string, but not a bare char pointer.
    element.call<void>("setAttribute", std::string("role"), std::string(role));
}

void SetName(val element, const std::string& name)
{
    element.call<void>("setAttribute", std::string("aria-label"), name);
}

void MarkAsStatus(val element)
{
    SetRole(element, "status");
    // The status role already implies this; it stays if SetRole later changes the role.
    element.call<void>("setAttribute", std::string("aria-live"), std::string("polite"));
}

void HideFromReader(val element)
{
    element.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
}

}  // namespace forms
