// "score.txt" of any content: read, beaten and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_folder.h"
#include "game_state.h"
#include "settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace shooter;
    const fuzz::FreshFolder here;
    fuzz::WriteBytes("score.txt", data, size);
    settingsGlobals = {};
    LoadHighScore();
    if (highScore == INT32_MAX) return 0;
    const int32_t beaten = highScore + 1;
    score = beaten;
    SaveHighScore();
    LoadHighScore();
    if (highScore != beaten) std::abort();  // the new best must read back whole
    return 0;
}
