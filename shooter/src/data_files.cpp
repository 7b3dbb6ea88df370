// Reading the blueprint and pattern folders into enemy kinds and waves.
#include "data_files.h"

#include <cstdio>
#include <string>

#include "fw/fw.h"
#include "objects.h"

namespace shooter {

namespace {

const char* const kBlueprintFolder = "./Blueprints/";
const char* const kPatternFolder = "./Patterns/";
constexpr int32_t kLastWeapon = 2;

// Picture paths may be written with backslashes.
fw::String WithSlashes(const fw::String& path) {
    std::u16string units = path.Units();
    for (char16_t& unit : units) {
        if (unit == u'\\') unit = u'/';
    }
    return fw::String(std::move(units));
}

// A listed name that is no readable file is skipped; says so on standard error.
fw::Stream OpenListed(const fw::String& path) {
    fw::Stream stream;
    if (fw::FileType(path) == 1) stream = fw::ReadFile(path);
    if (!stream) {
        std::fprintf(stderr, "%s: not a readable file, skipped\n", fw::MessageQuote(path).c_str());
    }
    return stream;
}

void LoadBlueprint(const fw::String& listed, const fw::String& path, const fw::Stream& stream) {
    auto blueprint = std::make_shared<TBlueprint>();
    blueprint->name = fw::StripExt(listed);
    const fw::String picture = fw::ReadLine(stream);
    // The loader opens nothing but a regular file, so a device or a pipe cannot block it.
    blueprint->image = fw::LoadImage(WithSlashes(picture), fw::DEFAULT_IMAGE_FLAGS);
    if (!blueprint->image) {
        fw::RuntimeError("blueprint " + fw::MessageQuote(path) + ": failed to load picture " +
                         fw::MessageQuote(picture) + ": " + fw::LastLoadFailure().Bytes());
    }
    blueprint->vx = fw::StringToFloat(fw::ReadLine(stream));
    blueprint->vy = fw::StringToFloat(fw::ReadLine(stream));
    blueprint->hitPoints = fw::StringToInt(fw::ReadLine(stream));
    blueprint->ramDamage = fw::StringToInt(fw::ReadLine(stream));
    blueprint->weapon = fw::StringToInt(fw::ReadLine(stream));
    blueprint->scoreValue = fw::StringToInt(fw::ReadLine(stream));
    if (blueprint->weapon < 0 || blueprint->weapon > kLastWeapon) {
        fw::RuntimeError("blueprint " + fw::MessageQuote(path) + ": weapon " +
                         std::to_string(blueprint->weapon) + " is not 0, 1 or 2");
    }
    // A later file of the same name replaces the earlier one.
    TBlueprint::byName().Insert(blueprint->name, blueprint);
}

void LoadPattern(const fw::Stream& stream) {
    auto pattern = TPattern::Create();
    pattern->minScore = fw::StringToInt(fw::ReadLine(stream));
    pattern->maxScore = fw::StringToInt(fw::ReadLine(stream));
    pattern->interval = fw::StringToInt(fw::ReadLine(stream));
    pattern->spread = static_cast<float>(fw::StringToInt(fw::ReadLine(stream)));
    // An entry cut short at the end of the file is completed with empty lines.
    while (!fw::Eof(stream)) {
        auto point = std::make_shared<TSpawnPoint>();
        point->blueprint = TBlueprint::Find(fw::ReadLine(stream));
        point->x = fw::StringToFloat(fw::ReadLine(stream));
        point->y = fw::StringToFloat(fw::ReadLine(stream));
        if (point->blueprint) pattern->spawnPoints->AddLast(point);
    }
}

}  // namespace

void LoadBlueprints() {
    const std::vector<fw::String> names = fw::LoadDir(kBlueprintFolder, 1);
    if (names.empty()) fw::RuntimeError("failed to read blueprints");
    for (const fw::String& name : names) {
        const fw::String path = fw::String(kBlueprintFolder) + name;
        const fw::Stream stream = OpenListed(path);
        if (stream) LoadBlueprint(name, path, stream);
    }
}

void LoadPatterns() {
    const std::vector<fw::String> names = fw::LoadDir(kPatternFolder, 1);
    if (names.empty()) fw::RuntimeError("failed to read patterns");
    for (const fw::String& name : names) {
        const fw::Stream stream = OpenListed(fw::String(kPatternFolder) + name);
        if (stream) LoadPattern(stream);
    }
}

}  // namespace shooter
