#include "platform/engine/engine.h"

#include <dlfcn.h>

#include <QFileInfo>
#include <QtGlobal>

#include "help/htmlview1.h"
#include "mail/email1.h"

// The two windows the engine module makes are reached through these, like every other window.
THTMLView1* HTMLView1 = nullptr;
TEMail1* EMail1 = nullptr;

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

Engine* load() {
    // A program linked with the module (the tests) has it in place already.
    if (auto entry = reinterpret_cast<EngineEntry>(::dlsym(RTLD_DEFAULT, kEntryName)))
        return entry();
    const QByteArray path = moduleBesideThisLibrary().toLocal8Bit();
    void* module = ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    auto entry = module ? reinterpret_cast<EngineEntry>(::dlsym(module, kEntryName)) : nullptr;
    if (!entry) qFatal("Quillon cannot load its engine: %s", ::dlerror());
    return entry();
}

}  // namespace

Engine& engine() {
    static Engine* const loaded = load();
    return *loaded;
}

}  // namespace quillon
