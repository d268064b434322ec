#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace quillon::testing {

// Mail dates are shown in local time: while it lives, local time is UTC.
class UtcZone {
public:
    UtcZone() : previous(qgetenv("TZ")) {
        qputenv("TZ", "UTC");
        tzset();
    }
    ~UtcZone() {
        qputenv("TZ", previous);
        tzset();
    }
    UtcZone(const UtcZone&) = delete;
    UtcZone& operator=(const UtcZone&) = delete;

private:
    QByteArray previous;
};

}  // namespace quillon::testing
