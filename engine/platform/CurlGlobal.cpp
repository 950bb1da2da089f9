/*
 * Runs libcurl's global set-up once and remembers the outcome, so a failed set-up is not retried.
 */
#include "engine/platform/CurlGlobal.h"

#include <mutex>

#include <curl/curl.h>

namespace engine {

bool CurlGlobal::Init() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ready;
}

} // namespace engine
