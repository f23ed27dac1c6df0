#pragma once

namespace host {

// Closes every top-level window on show. Closing one window may show another (a follow-up window opened at
// closing) or delete one it owns, so the windows are taken again after each round, each through a guarded
// pointer, until none is on show or a round closes nothing (a window that refuses to close stays).
void closeShownWindows();

}  // namespace host
