#include "app/font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace quillon {

FontConfigurationReadAhead::FontConfigurationReadAhead() : worker([] { FcInit(); }) {}

FontConfigurationReadAhead::~FontConfigurationReadAhead() { wait(); }

void FontConfigurationReadAhead::wait() {
    if (worker.joinable()) worker.join();
}

}  // namespace quillon
