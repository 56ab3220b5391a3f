// What the program's own controls tell a screen reader through the
// platform's accessibility interface.
#pragma once

namespace forms {

// Makes the panels read as their texts (a panel with a name of its own, a
// reference row, as that one line), the sponsor label and picture as links
// that open the sponsor's page, the verdict dialog as an alert and the two
// windows as windows. Once, after the application object.
void InstallAccessibility();

}  // namespace forms
