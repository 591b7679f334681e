#pragma once

namespace hexolo {

class Object;

// Whether something drawn over this widget takes presses at its centre (a popup's dimmer,
// another screen): then its idle animations need not run, as nobody sees them clearly.
// A widget with no rectangle, or a world without a pointer router, is never covered.
bool CoveredOnScreen(const Object& widget);

}  // namespace hexolo
