// Blueprint files of any content: the reader must stop with a message or load, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "data_files.h"
#include "fuzz_folder.h"
#include "fw/fw.h"
#include "objects.h"
#include "program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace shooter;
    const fuzz::FreshFolder here;
    const char* const names[] = {"Blueprints/a.txt", "Blueprints/a.old", "Blueprints/.c"};
    const auto pieces = fuzz::Split(data, size, 3);
    for (size_t i = 0; i < pieces.size(); ++i) {
        fuzz::WriteBytes(names[i], reinterpret_cast<const uint8_t*>(pieces[i].data()),
                         pieces[i].size());
    }
    ResetAllGlobals();
    fw::AutoMidHandle(true);
    try {
        LoadBlueprints();
    } catch (const fw::ProgramExit&) {
        return 0;
    }
    // What loads is usable: a picture, and a weapon that indexes the three shot pictures.
    for (const auto& [name, blueprint] : TBlueprint::byName()) {
        if (!blueprint->image || blueprint->weapon < 0 || blueprint->weapon > 2) std::abort();
    }
    ResetAllGlobals();
    return 0;
}
