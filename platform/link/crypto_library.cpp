#include "platform/link/crypto_library.h"

#include <dlfcn.h>
#include <openssl/opensslv.h>

#include <string>

namespace quillon::link {

namespace {

bool load(CryptoLibrary& library) {
    // The library the headers were built for: libcrypto.so.3 for OpenSSL 3.
    const std::string name = "libcrypto.so." + std::to_string(OPENSSL_SHLIB_VERSION);
    // Kept loaded for the program's life: its functions are held in the table.
    void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) return false;
    bool complete = true;
#define QUILLON_CRYPTO_FUNCTION(name)                                                \
    library.name = reinterpret_cast<decltype(library.name)>(::dlsym(handle, #name)); \
    complete = complete && library.name;
#include "platform/link/crypto_functions.inc"
#undef QUILLON_CRYPTO_FUNCTION
    return complete;
}

}  // namespace

const CryptoLibrary* cryptoLibrary() {
    static CryptoLibrary library;
    static const bool loaded = load(library);
    return loaded ? &library : nullptr;
}

}  // namespace quillon::link
