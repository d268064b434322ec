// The program as started: it puts the termination handlers in place before anything else, then
// loads the browser (tens of milliseconds of libraries) and runs it. A signal that comes while
// the libraries load is kept and ends the browser the normal way once it runs.
#include <dlfcn.h>
#include <sys/socket.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/early_signals.h"

namespace {

int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t signalled = 0;

void onSignal(int) {
    signalled = 1;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

void catchTermination() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

// lib/quillon/ beside the folder of this program, as in the build tree and when installed.
std::string browserModule() {
    char self[PATH_MAX] = {};
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string folder = length > 0 ? std::string(self, std::size_t(length)) : std::string();
    folder = folder.substr(0, folder.rfind('/'));
    return folder + "/../lib/quillon/quillon-program.so";
}

}  // namespace

int main(int argc, char** argv) {
    catchTermination();
    const std::string module = browserModule();
    void* browser = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!browser) {
        std::fprintf(stderr, "quillon: %s\n", ::dlerror());
        return EXIT_FAILURE;
    }
    using Run = int (*)(int, char**, const quillon::EarlySignals*);
    const auto run = reinterpret_cast<Run>(::dlsym(browser, "quillonMain"));
    if (!run) {
        std::fprintf(stderr, "quillon: %s\n", ::dlerror());
        return EXIT_FAILURE;
    }
    const quillon::EarlySignals early{signalPipe[0], &signalled};
    return run(argc, argv, &early);
}
