#!/usr/bin/env bash
# Builds and starts a game: ./run.sh adventure  or  ./run.sh shooter
set -euo pipefail
cd "$(dirname "$0")"

game="${1:-}"
case "$game" in
  adventure | shooter) ;;
  *)
    echo "usage: ./run.sh adventure|shooter" >&2
    exit 2
    ;;
esac

scripts/install-deps.sh
# Configuring is cheap and picks up a changed preset.
cmake --preset release >/dev/null
if [ "$game" = shooter ]; then
  cmake --build build/release --target shooter shooter_content_files
else
  cmake --build build/release --target adventure
fi
exec "build/release/game/$game/$game"
