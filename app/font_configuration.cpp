/*
 * Starts FcInit on a thread at construction; wait() and the destructor join it, and a second
 * wait() does nothing.
 */
#include "app/font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace quillon {

FontConfigurationReadAhead::FontConfigurationReadAhead() : worker_([] { FcInit(); }) {}

FontConfigurationReadAhead::~FontConfigurationReadAhead() { wait(); }

void FontConfigurationReadAhead::wait() {
    if (worker_.joinable()) worker_.join();
}

}  // namespace quillon
