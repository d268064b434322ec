#pragma once

namespace quillon {

// The program is ending on a signal: nobody is there to answer. Every modal box still open is
// closed (with No where it offers No), every later question is answered No without being
// shown, and failures go to standard error.
void stopAsking();

}  // namespace quillon
