// Constructors, class lists and the blueprint map of the object kinds.
#include "objects.h"

#include "game_constants.h"
#include "integers.h"

namespace shooter {

namespace {

// x runs from 25 to 775, since Create computes 25 + Rnd(0, 1) * 750.
constexpr double kPickupMinX = 25;
constexpr double kPickupSpanX = 750;
constexpr float kPickupStartY = -50;

}  // namespace

// A function-local static is built on its first call, so any code running during start-up finds
// the list ready.
fw::TList<TShot>& TShot::list() {
    static fw::TList<TShot> shots;
    return shots;
}

std::shared_ptr<TShot> TShot::Create() {
    auto shot = std::make_shared<TShot>();
    // The list keeps its own shared reference, so the object stays alive after the caller drops
    // the returned pointer.
    list().AddLast(shot);
    return shot;
}

fw::TList<TExplosion>& TExplosion::list() {
    static fw::TList<TExplosion> explosions;
    return explosions;
}

std::shared_ptr<TExplosion> TExplosion::Create() {
    auto explosion = std::make_shared<TExplosion>();
    list().AddLast(explosion);
    // WrapAdd keeps endTime on the clock's wrapping scale: a clock 100 ms below INT32_MAX gives an
    // endTime on the negative side.
    explosion->endTime = WrapAdd(fw::MilliSecs(), kExplosionLifeMs);
    return explosion;
}

fw::TMap<TBlueprint>& TBlueprint::byName() {
    static fw::TMap<TBlueprint> blueprints;
    return blueprints;
}

std::shared_ptr<TBlueprint> TBlueprint::Find(const fw::String& name) {
    // The lookup uses the exact name, and no entry gives a null pointer.
    return byName().ValueForKey(name);
}

fw::TList<TEnemy>& TEnemy::list() {
    static fw::TList<TEnemy> enemies;
    return enemies;
}

std::shared_ptr<TEnemy> TEnemy::Create() {
    auto enemy = std::make_shared<TEnemy>();
    enemy->nextShotTime = fw::MilliSecs();
    list().AddLast(enemy);
    return enemy;
}

// shared_from_this requires the enemy to be owned by a shared_ptr, which Create guarantees; an
// enemy built any other way makes it throw.
void TEnemy::Explode() {
    // Keeps this enemy alive until the end, even when the list held its last reference.
    const std::shared_ptr<TEnemy> self = shared_from_this();
    // Hit points go to 0 before the removal, so a caller still holding the enemy sees it as dead.
    hitPoints = 0;
    auto explosion = TExplosion::Create();
    explosion->x = x;
    explosion->y = y;
    list().Remove(self);
}

fw::TList<TPattern>& TPattern::list() {
    static fw::TList<TPattern> patterns;
    return patterns;
}

// The member initializer gives each pattern its own empty spawnPoints list, so patterns never
// share spawn points.
std::shared_ptr<TPattern> TPattern::Create() {
    auto pattern = std::make_shared<TPattern>();
    list().AddLast(pattern);
    return pattern;
}

fw::TList<THealthPickup>& THealthPickup::list() {
    static fw::TList<THealthPickup> pickups;
    return pickups;
}

std::shared_ptr<THealthPickup> THealthPickup::Create() {
    auto pickup = std::make_shared<THealthPickup>();
    list().AddLast(pickup);
    pickup->x = static_cast<float>(kPickupMinX + fw::Rnd(0, 1) * kPickupSpanX);
    pickup->y = kPickupStartY;
    return pickup;
}

// Unlike ResetGame, this also empties the blueprint map and the pattern list, so it has to run
// before LoadBlueprints and LoadPatterns fill them.
void CreateContainers() {
    TShot::list().Clear();
    TExplosion::list().Clear();
    TBlueprint::byName().Clear();
    TEnemy::list().Clear();
    TPattern::list().Clear();
    THealthPickup::list().Clear();
}

}  // namespace shooter
