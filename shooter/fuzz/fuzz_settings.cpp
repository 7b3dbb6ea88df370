// "settings.ini" of any content: values as read, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_folder.h"
#include "settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace shooter;
    const fuzz::FreshFolder here;
    fuzz::WriteBytes("settings.ini", data, size);
    settingsGlobals = {};
    LoadSettings();
    if (fullScreen > 1) std::abort();
    return 0;
}
