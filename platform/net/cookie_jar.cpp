/*
 * Shares one in-memory cookie store among curl handles through a libcurl share object. libcurl
 * calls lock and unlock around each access to the shared cookies. Both reach one recursive mutex
 * through the userdata pointer, so handles on different threads take turns.
 */
#include "platform/net/cookie_jar.h"

#include "platform/net/curl_session.h"

namespace quillon::net {

CookieJar::CookieJar() : share_(curl_share_init()) {
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, &CookieJar::lock);
    curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, &CookieJar::unlock);
    curl_share_setopt(share_, CURLSHOPT_USERDATA, this);
}

CookieJar::~CookieJar() { curl_share_cleanup(share_); }

void CookieJar::attach(CurlSession& session) {
    // An empty file name starts the cookie engine without reading any file.
    curl_easy_setopt(session.handle(), CURLOPT_COOKIEFILE, "");
    // The share must stay alive while any handle attached to it is still used.
    curl_easy_setopt(session.handle(), CURLOPT_SHARE, share_);
}

void CookieJar::lock(CURL*, curl_lock_data, curl_lock_access, void* self) {
    static_cast<CookieJar*>(self)->mutex_.lock();
}

void CookieJar::unlock(CURL*, curl_lock_data, void* self) {
    static_cast<CookieJar*>(self)->mutex_.unlock();
}

}  // namespace quillon::net
