#pragma once

#include <QSslConfiguration>

namespace quillon {

// The TLS settings of every mail connection: the server's certificate and host name are
// verified against the system's certificate store, plus the CA certificates in the PEM file
// named by QUILLON_CA_FILE when that is set.
QSslConfiguration mailTlsConfiguration();

}  // namespace quillon
