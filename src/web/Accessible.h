// What the page's controls tell a screen reader: the browser builds the
// accessibility tree from the elements, so this is their roles and names.
#pragma once

#include <string>

#include <emscripten/val.h>

namespace forms {

using emscripten::val;

void SetRole(val element, const char* role);
// The element's accessible name, where its text is not its name.
void SetName(val element, const std::string& name);
// Read as a status: announced, politely, each time its text changes (the
// score line).
void MarkAsStatus(val element);
// Nothing a screen reader reads (the signs between the factors, which the
// answer box's name says as words).
void HideFromReader(val element);

}  // namespace forms
