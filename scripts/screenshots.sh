#!/usr/bin/env bash
# Takes the README's screenshots of both games' real windows under a private Xvfb.
# Usage: scripts/screenshots.sh  (after a release build); writes docs/*.png.
set -euo pipefail
cd "$(dirname "$0")/.."

game_dir="$PWD/build/release/game"
out="$PWD/docs"
mkdir -p "$out"

read_fd=$(mktemp)
Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >"$read_fd" 2>/dev/null &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true; rm -f "$read_fd"' EXIT
for _ in $(seq 50); do
  [ -s "$read_fd" ] && break
  sleep 0.1
done
export DISPLAY=":$(head -n1 "$read_fd")"

# Starts a game, waits for its window, runs the given xdotool steps, then captures the window.
shoot() {
  local game="$1" file="$2"
  shift 2
  local scratch
  scratch=$(mktemp -d)
  cp -r "$game_dir/$game/." "$scratch/"
  (cd "$scratch" && exec "./$game") &
  local pid=$!
  local win
  xdotool search --sync --pid "$pid" >/dev/null
  sleep 1
  # Looked up again once the program is running: SDL may replace its first window.
  win=$(xdotool search --pid "$pid" | tail -n1)
  local step
  for step in "$@"; do
    eval "xdotool $step"
    sleep 0.15
  done
  sleep 0.1
  import -window "$win" "$out/$file"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$scratch"
}

# The adventure after typing "look me" and Return.
shoot adventure adventure.png \
  "mousemove --window \$win 260 156 click 1" "mousemove --window \$win 252 128 click 1" \
  "mousemove --window \$win 252 128 click 1" "mousemove --window \$win 232 156 click 1" \
  "mousemove --window \$win 370 180 click 1" "mousemove --window \$win 224 184 click 1" \
  "mousemove --window \$win 84 128 click 1" "mousemove --window \$win 455 180 click 1" \
  "mousemove --window \$win 300 60"
# The shooter's title screen, then a moment of play.
shoot shooter shooter-title.png
shoot shooter shooter-play.png \
  "mousemove --window \$win 400 300 click 1" "mousemove --window \$win 401 300 click 1" \
  "sleep 3" "mousemove --window \$win 420 430 click 1" "mousemove --window \$win 380 430 click 1" \
  "mousemove --window \$win 400 420 click 1" "mousemove --window \$win 400 410 click 1"
echo "screenshots written to $out"
