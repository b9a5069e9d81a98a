/*
 * Decides whether a setter may store a number. Each Ok overload tests every component with Fits
 * and calls Refuse only when one fails, so accepted values never take the lock.
 */
#include "engine/core/ValueGuard.h"

#include <cmath>
#include <mutex>
#include <set>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
// The limit itself passes: with 1e6, both 1e6 and -1e6 fit.
bool Fits(float v, float limit) { return std::isfinite(v) && std::fabs(v) <= limit; }

// Returns false so that Ok can chain it after ||.
bool Refuse(const char* setter) {
    static std::mutex mutex;
    static std::set<std::string> logged;
    std::lock_guard lock(mutex);
    if (logged.insert(setter).second)
        Log::Error(std::string(setter) + ": refused a value that is not a finite number in range (kept the old one)");
    return false;
}
}  // namespace

bool ValueGuard::Ok(const char* setter, float v, float limit) { return Fits(v, limit) || Refuse(setter); }
bool ValueGuard::Ok(const char* setter, Vec2 v, float limit) {
    return (Fits(v.x, limit) && Fits(v.y, limit)) || Refuse(setter);
}
bool ValueGuard::Ok(const char* setter, Vec3 v, float limit) {
    return (Fits(v.x, limit) && Fits(v.y, limit) && Fits(v.z, limit)) || Refuse(setter);
}

}  // namespace engine
