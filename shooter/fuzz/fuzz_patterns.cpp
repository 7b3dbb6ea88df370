// Pattern files of any content against two fixed blueprints, one of them of the empty name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data_files.h"
#include "fuzz_folder.h"
#include "fw/fw.h"
#include "objects.h"
#include "program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace shooter;
    const fuzz::FreshFolder here;
    // Read in LoadBlueprint's order: picture "e" (the folder's valid picture), vx 0.1, vy 0.2, 10
    // hit points, 20 ram damage, weapon 1 and 100 points.
    const std::string dart = "e\n0.1\n0.2\n10\n20\n1\n100\n";
    fuzz::WriteBytes("Blueprints/dart.txt", reinterpret_cast<const uint8_t*>(dart.data()),
                     dart.size());
    // The same contents under a dot-name, the second fixed blueprint that patterns can name.
    fuzz::WriteBytes("Blueprints/.hidden", reinterpret_cast<const uint8_t*>(dart.data()),
                     dart.size());
    const char* const names[] = {"Patterns/a.txt", "Patterns/b", "Patterns/.c"};
    // Split returns at most three pieces, so names[i] stays within the array.
    const auto pieces = fuzz::Split(data, size, 3);
    for (size_t i = 0; i < pieces.size(); ++i) {
        fuzz::WriteBytes(names[i], reinterpret_cast<const uint8_t*>(pieces[i].data()),
                         pieces[i].size());
    }
    ResetAllGlobals();
    fw::AutoMidHandle(true);
    try {
        LoadBlueprints();
        LoadPatterns();
    } catch (const fw::ProgramExit&) {
        std::abort();  // both folders hold files: nothing here may stop the program
    }
    // LoadPattern creates its pattern before reading a line, so each written file must give
    // exactly one pattern, even when it is empty or garbled.
    if (TPattern::list().Count() != static_cast<int>(pieces.size())) std::abort();
    for (const auto& pattern : TPattern::list()) {
        // LoadPattern adds only points whose blueprint was found, so every point listed here must
        // hold one.
        for (const auto& point : *pattern->spawnPoints) {
            if (!point->blueprint) std::abort();
        }
    }
    ResetAllGlobals();
    return 0;
}
