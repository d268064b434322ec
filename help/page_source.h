#pragma once

#include <QString>
#include <atomic>

namespace quillon::net {
class CookieJar;
}

// Fetching a page's source for the page-source window, without any window.
namespace quillon::pagesource {

struct FetchLimits {
    int connectSeconds = 10;
    int totalSeconds = 30;
    qint64 maxBytes = qint64(16) << 20;
};

struct FetchResult {
    bool ok = false;
    QString text;   // the body decoded by the response's charset, else as UTF-8
    QString error;  // names the address and the cause
};

// One GET of an http or https address as the window's client makes it: its User-Agent and
// Accept, the jar's cookies, no proxy, redirects not followed, any status outside 200-299 an
// error. Other addresses ("File:" included) are refused without touching anything. Blocking;
// never throws.
FetchResult fetch(const QString& address, net::CookieJar& cookies, const FetchLimits& limits,
                  const std::atomic_bool* cancelled = nullptr);

// The charset named by the Content-Type header of a response's header lines; empty when none.
QString charsetOf(const QByteArray& headers);

// The mail text after a hand-over: its first line replaced by the source (line breaks and
// all), its other lines kept; an empty mail text becomes the source alone.
QString withSourceAsFirstLine(const QString& mailText, const QString& source);

}  // namespace quillon::pagesource
