#include "platform/engine/engine.h"

#include <dlfcn.h>

#include <QFileInfo>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "platform/dialogs/dialog_service.h"

namespace quillon {

namespace {

using EngineEntry = Engine* (*)();
constexpr char kEntryName[] = "quillonEngine";
constexpr char kModuleName[] = "libquillon_engine.so";

// The module lies beside this library, in the build tree as when installed.
QString moduleBesideThisLibrary() {
    Dl_info self = {};
    if (!::dladdr(reinterpret_cast<void*>(&engine), &self) || !self.dli_fname) return kModuleName;
    return QFileInfo(QString::fromLocal8Bit(self.dli_fname)).absolutePath() + '/' + kModuleName;
}

// The installation is broken: said on standard error and in a box, then the program ends. This
// happens as it starts, before anything was changed that would need writing.
[[noreturn]] void cannotGoOn(const QString& cause) {
    const QString text = "Quillon cannot load its engine: " + cause;
    std::fprintf(stderr, "%s\n", qPrintable(text));
    DialogService::instance().showError(nullptr, text);
    std::_Exit(EXIT_FAILURE);
}

Engine* load() {
    // A program linked with the module (the tests) has it in place already.
    if (auto entry = reinterpret_cast<EngineEntry>(::dlsym(RTLD_DEFAULT, kEntryName)))
        return entry();
    const QByteArray path = moduleBesideThisLibrary().toLocal8Bit();
    void* module = ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    auto entry = module ? reinterpret_cast<EngineEntry>(::dlsym(module, kEntryName)) : nullptr;
    if (!entry) cannotGoOn(QString::fromLocal8Bit(::dlerror()));
    return entry();
}

}  // namespace

Engine& engine() {
    static Engine* const loaded = load();
    return *loaded;
}

}  // namespace quillon
