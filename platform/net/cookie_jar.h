#pragma once

#include <curl/curl.h>

#include <mutex>

namespace quillon::net {

class CurlSession;

// Cookies shared by the sessions attached to it, kept in memory for the jar's life and never
// written anywhere. Sessions attached to one jar may run on different threads.
class CookieJar {
public:
    CookieJar();
    ~CookieJar();
    CookieJar(const CookieJar&) = delete;
    CookieJar& operator=(const CookieJar&) = delete;

    // The session sends the jar's cookies and stores those it receives in it.
    void attach(CurlSession& session);

private:
    static void lock(CURL*, curl_lock_data, curl_lock_access, void* self);
    static void unlock(CURL*, curl_lock_data, void* self);

    CURLSH* share_ = nullptr;
    std::recursive_mutex mutex_;
};

}  // namespace quillon::net
