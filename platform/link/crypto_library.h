#pragma once

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace quillon::link {

// The OpenSSL calls that make a TLS identity. The identity is made once per installation, so
// libcrypto is loaded the first time these are asked for, not with the program: at every start
// it would cost more than a millisecond before the main window shows.
struct CryptoLibrary {
#define QUILLON_CRYPTO_FUNCTION(name) decltype(&::name) name = nullptr;
#include "platform/link/crypto_functions.inc"
#undef QUILLON_CRYPTO_FUNCTION
};

// The loaded library, or nullptr when it or one of its functions cannot be found.
const CryptoLibrary* cryptoLibrary();

}  // namespace quillon::link
