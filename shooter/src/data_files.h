// The blueprint and pattern folders.
#pragma once

namespace shooter {

// Every file of "./Blueprints/" into TBlueprint::byName(); an empty folder is fatal.
void LoadBlueprints();
// Every file of "./Patterns/" into TPattern::list(); an empty folder is fatal.
void LoadPatterns();

}  // namespace shooter
