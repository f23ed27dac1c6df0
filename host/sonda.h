#pragma once
// A probe for the tests that drive erp-host on a real display. With KORVA_SONDA naming a local socket path,
// the host answers each connection with a JSON of the windows it shows and their controls (screen
// rectangles, captions, texts, enabled, read-only, focus; the focused control by the name of the control
// that holds it), so that a test knows where to click; it changes nothing.
// Without the variable nothing is installed.

namespace host {

void instalaSondaDeTeste();

}  // namespace host
