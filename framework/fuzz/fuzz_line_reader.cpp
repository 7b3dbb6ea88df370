// Feeds arbitrary file contents to the line and integer readers.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fw/program.h"
#include "fw/stream.h"
#include "testsupport/scratch_folder.h"

namespace {

// One scratch file per fuzzing process, in a folder removed when the fuzzer exits.
const std::string& ScratchPath() {
    static const testsupport::ScratchFolder folder("line-reader-fuzz");
    static const std::string path = folder.File("input");
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(ScratchPath().c_str(), "wb");
    if (f == nullptr) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    // Lines until the end, then the empty line past it.
    {
        const fw::Stream s = fw::ReadFile(fw::String(ScratchPath()));
        if (!s) return 0;
        size_t units = 0, lines = 0;
        while (!fw::Eof(s)) {
            const fw::String line = fw::ReadLine(s);
            units += static_cast<size_t>(line.Length());
            for (char16_t c : line.Units())
                if (c == u'\r' || c == u'\n' || c == 0 || c > 0xff) __builtin_trap();
            if (++lines > size + 1) __builtin_trap();  // every line consumes a byte
        }
        if (units > size || !fw::ReadLine(s).Empty()) __builtin_trap();
    }
    // Integers until the reader runs short, with a line now and then.
    {
        const fw::Stream s = fw::ReadFile(fw::String(ScratchPath()));
        if (!s) return 0;
        size_t reads = 0;
        try {
            while (!fw::Eof(s)) {
                if (reads++ % 3 == 2)
                    fw::ReadLine(s);
                else
                    fw::ReadInt(s);
            }
        } catch (const fw::TStreamReadException&) {
        }
        fw::CloseStream(s);
    }
    std::remove(ScratchPath().c_str());
    return 0;
}
