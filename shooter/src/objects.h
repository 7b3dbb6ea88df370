// The shooter's object kinds, their class-level lists and the blueprint map.
#pragma once

#include <cstdint>
#include <memory>

#include "fw/fw.h"

namespace shooter {

class TEnemy;

// One shot in flight, of the player or of an enemy.
class TShot : public fw::Object {
  public:
    fw::Image image;
    float vx = 0;
    float vy = 0;
    int32_t damage = 10;
    std::shared_ptr<TEnemy> owner;  // null for the player's shots
    float x = 0, y = 0;

    // Every shot in flight.
    static fw::TList<TShot>& list();
    // A new shot with the defaults, already at the end of list().
    static std::shared_ptr<TShot> Create();
};

// A fading, growing explosion.
class TExplosion : public fw::Object {
  public:
    float x = 0, y = 0;
    int32_t endTime = 0;
    int32_t kind = 0;  // 0 an enemy's, 1 the player's

    // Every running explosion.
    static fw::TList<TExplosion>& list();
    // Joins list(), then endTime = clock + kExplosionLifeMs.
    static std::shared_ptr<TExplosion> Create();
};

// One enemy kind, from one blueprint file.
class TBlueprint : public fw::Object {
  public:
    fw::String name;
    fw::Image image;
    float vx = 0;
    float vy = 0;
    int32_t hitPoints = 0;
    int32_t ramDamage = 0;
    int32_t weapon = 0;
    int32_t scoreValue = 0;

    // Every enemy kind by name.
    static fw::TMap<TBlueprint>& byName();
    // The kind stored under exactly this name, or null.
    static std::shared_ptr<TBlueprint> Find(const fw::String& name);
};

// One live enemy.
class TEnemy : public fw::Object, public std::enable_shared_from_this<TEnemy> {
  public:
    std::shared_ptr<TBlueprint> blueprint;
    float x = 0, y = 0;
    int32_t hitPoints = 0;
    int32_t nextShotTime = 0;

    // Every live enemy.
    static fw::TList<TEnemy>& list();
    // nextShotTime = clock, then joins list().
    static std::shared_ptr<TEnemy> Create();
    // Hit points 0, an explosion where it is, out of list().
    void Explode();
};

// One entry of a wave.
class TSpawnPoint : public fw::Object {
  public:
    std::shared_ptr<TBlueprint> blueprint;
    float x = 0, y = 0;
};

// One wave definition, from one pattern file.
class TPattern : public fw::Object {
  public:
    int32_t minScore = 0;
    int32_t maxScore = 0;  // -1: no upper bound
    int32_t interval = 0;
    float spread = 0;
    int32_t nextSpawnTime = 0;  // 0: not scheduled
    std::shared_ptr<fw::TList<TSpawnPoint>> spawnPoints =
        std::make_shared<fw::TList<TSpawnPoint>>();

    // Every wave definition, in the order the pattern folder listed them.
    static fw::TList<TPattern>& list();
    // A new pattern with its own empty spawnPoints, already at the end of list().
    static std::shared_ptr<TPattern> Create();
    // Creates the wave's enemies and schedules the next wave.
    void Spawn();
};

// An animated health pickup drifting down.
class THealthPickup : public fw::Object {
  public:
    float x = 0, y = 0;

    // Every pickup in play.
    static fw::TList<THealthPickup>& list();
    // Joins list(), then x = 25 + Rnd(0, 1) * 750, y = -50.
    static std::shared_ptr<THealthPickup> Create();
};

// Empties every class-level list and the blueprint map (start-up does this first).
void CreateContainers();

}  // namespace shooter
