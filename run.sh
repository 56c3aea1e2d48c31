#!/usr/bin/env bash
# Sets up, builds and starts Zorvale on a ready league in ./league (created on first run).
set -euo pipefail
cd "$(dirname "$0")"
# The program alone, in its own build folder (the tests build in build/).
scripts/setup.sh build-run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVALE_TESTS=OFF -DZORVALE_BENCH=OFF
league=${ZORVALE_LEAGUE:-$PWD/league}
if [ ! -e "$league/SYSTEMP.DAT" ]; then
  ./build-run/zorvale --init "$league"
fi
cd "$league"
exec "$OLDPWD/build-run/zorvale" "$@"
