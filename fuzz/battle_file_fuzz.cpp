// Battle files: any bytes give a script or one message, and a script read, written and read again is the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/BattleRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    BattleRunner::Script first;
    if (!BattleRunner::ParseText(text, "fuzz.json", first).empty()) return 0;
    BattleRunner::Script second;
    std::string saved = BattleRunner::ToJson(first).dump();
    if (!BattleRunner::ParseText(saved, "fuzz.json", second).empty()) std::abort();
    if (BattleRunner::ToJson(second) != BattleRunner::ToJson(first)) std::abort();
    return 0;
}
