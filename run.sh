#!/usr/bin/env bash
# Sets up, builds and starts Zorvale on a ready league in ./league (created on first run).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
league=${ZORVALE_LEAGUE:-$PWD/league}
if [ ! -e "$league/SYSTEMP.DAT" ]; then
  ./build/zorvale --init "$league"
fi
cd "$league"
exec "$OLDPWD/build/zorvale" "$@"
