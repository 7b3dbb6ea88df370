// "settings.ini" (frame rate, full screen) and "score.txt" (the best score).
#include "settings.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "fw/fw.h"
#include "game_constants.h"
#include "game_state.h"

namespace shooter {

Settings settingsGlobals;

namespace {

const char* const kSettingsFile = "settings.ini";
const char* const kScoreFile = "score.txt";

// Something that is not a regular file (a FIFO, a device, a folder) has that name, itself or
// at the end of a link; a link to nothing counts as nothing, as for creating it.
bool SomethingElseNamed(const char* name) {
    std::error_code error;
    const auto type = std::filesystem::status(name, error).type();
    return type != std::filesystem::file_type::not_found &&
           type != std::filesystem::file_type::none && type != std::filesystem::file_type::regular;
}

// The settings when settings.ini gives none.
void UseDefaultSettings() {
    frameRate = kDefaultFrameRate;
    fullScreen = 0;
}

}  // namespace

void LoadSettings() {
    if (SomethingElseNamed(kSettingsFile)) {
        // Neither read nor replaced: it is not ours to touch.
        std::fprintf(stderr, "%s: not a regular file, default settings used\n", kSettingsFile);
        UseDefaultSettings();
        return;
    }
    if (fw::FileType(kSettingsFile) == 0) {
        const fw::Stream out = fw::WriteFile(kSettingsFile);
        if (out) {
            fw::WriteLine(out, fw::StringFromInt(kDefaultFrameRate));
            fw::WriteLine(out, "False");
            fw::CloseStream(out);
        }
        UseDefaultSettings();
        return;
    }
    const fw::Stream in = fw::ReadFile(kSettingsFile);
    if (!in) {
        UseDefaultSettings();
        return;
    }
    frameRate = fw::StringToInt(fw::ReadLine(in));
    const fw::String flag = fw::StringToLower(fw::ReadLine(in));
    fullScreen = (fw::StringCompare(flag, "true") == 0 || fw::StringToInt(flag) > 0) ? 1 : 0;
    fw::CloseStream(in);
}

void LoadHighScore() {
    if (fw::FileType(kScoreFile) != 1) return;
    const fw::Stream in = fw::ReadFile(kScoreFile);
    if (!in) return;
    try {
        highScore = fw::ReadInt(in);
    } catch (const fw::TStreamReadException&) {
        // A cut-off file must not stop every later start: play on from 0 and let the next
        // best score replace it.
        highScore = 0;
        std::fprintf(stderr, "%s: shorter than 4 bytes, best score taken as 0\n", kScoreFile);
    }
    fw::CloseStream(in);
}

void SaveHighScore() {
    if (score <= highScore) return;
    highScore = score;
    const auto value = static_cast<uint32_t>(highScore);
    const std::vector<uint8_t> bytes = {
        static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
        static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    // Another copy of the game may have saved a higher best since this one started: that stays.
    const fw::KeepStored storedIsBetter = [&](const std::vector<uint8_t>& stored) {
        if (stored.size() < bytes.size()) return false;
        const int32_t best =
            static_cast<int32_t>(uint32_t{stored[0]} | (uint32_t{stored[1]} << 8) |
                                 (uint32_t{stored[2]} << 16) | (uint32_t{stored[3]} << 24));
        return best >= highScore;
    };
    const fw::ReplaceOutcome saved = fw::ReplaceFileGuarded(kScoreFile, bytes, storedIsBetter);
    if (saved.result == fw::ReplaceResult::Failed) {
        std::fprintf(stderr, "%s: best score not saved: %s\n", saved.file.c_str(),
                     saved.reason.c_str());
    }
}

}  // namespace shooter
