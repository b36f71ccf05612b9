/*
 * Builds the cache path from the environment, XDG_CACHE_HOME before HOME, without creating the
 * folder.
 */
#include "app/cache_dir.h"

#include <cstdlib>

#include "platform/core/log.h"

namespace qv::app {

std::string CacheDir(const std::string& what) {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // Only an absolute path counts: a relative or empty value falls through to HOME.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/quorvane/" + what;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.cache/quorvane/" + what;
    static bool said = false;
    if (!said) QV_LOG_WARN("no cache folder (HOME unset): music and walkable grounds are made afresh on every start");
    said = true;
    return {};
}

}  // namespace qv::app
