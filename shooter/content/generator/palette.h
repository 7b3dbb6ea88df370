// The shared look: one palette for every picture of the game.
#pragma once

#include "raster.h"

namespace content::palette {

// The player's hull: pale steel, with a cyan trim and an amber stripe.
inline const Color kSteel = Rgb(182, 196, 214);
inline const Color kSteelDark = Rgb(92, 104, 124);
inline const Color kTrim = Rgb(70, 200, 255);
inline const Color kAmber = Rgb(255, 170, 60);
// Canopy glass.
inline const Color kGlass = Rgb(40, 90, 170);
// Engine light of the player.
inline const Color kThrust = Rgb(110, 210, 255);

// Enemy hulls: dark gunmetal and plum, with crimson and orange accents and acid-green lights.
inline const Color kGunmetal = Rgb(104, 98, 116);
inline const Color kPlum = Rgb(120, 60, 110);
inline const Color kCrimson = Rgb(220, 50, 70);
inline const Color kEmber = Rgb(255, 130, 40);
inline const Color kAcid = Rgb(170, 255, 90);
inline const Color kBone = Rgb(200, 190, 170);

// Pickup green.
inline const Color kHeal = Rgb(70, 240, 120);

// Lettering: icy white with a blue halo; alarms in red.
inline const Color kInk = Rgb(235, 245, 255);
inline const Color kHalo = Rgb(60, 150, 255);
inline const Color kAlarm = Rgb(255, 60, 50);
// Panels behind text.
inline const Color kPanel = Rgb(8, 14, 34);

}  // namespace content::palette
