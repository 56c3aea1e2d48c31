#!/usr/bin/env bash
# Sets up, builds and starts Zorvale on a ready league in ./league (created on first run).
set -euo pipefail
cd "$(dirname "$0")"
# The program alone, in its own build folder (the tests build in build/).
scripts/setup.sh build-run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVALE_TESTS=OFF -DZORVALE_BENCH=OFF
league=${ZORVALE_LEAGUE:-$PWD/league}
# A directory that holds any of the league's own files is a league (the program copes with a
# missing piece); only one without them gets a new league.
if ! ls -A "$league" 2>/dev/null | grep -qiE '^(SYSTEMP|PLAYERS|HELPFILE)\.DAT$'; then
  ./build-run/zorvale --init "$league"
fi
cd "$league"
exec "$OLDPWD/build-run/zorvale" "$@"
