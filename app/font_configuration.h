#pragma once

#include <thread>

namespace quillon {

// Reads the system's font configuration (fontconfig parses every file under /etc/fonts, a few
// milliseconds) on a worker while the application object connects to the display, so that the
// first text the main window lays out finds it ready. Qt's own initialisation then returns at
// once. Waited for by wait() or at the end of the scope.
class FontConfigurationReadAhead {
public:
    FontConfigurationReadAhead();
    ~FontConfigurationReadAhead();
    FontConfigurationReadAhead(const FontConfigurationReadAhead&) = delete;
    FontConfigurationReadAhead& operator=(const FontConfigurationReadAhead&) = delete;

    void wait();

private:
    std::thread worker_;
};

}  // namespace quillon
