#!/usr/bin/env bash
# Installs what the build and the tests need (Debian packages), then configures and builds.
# Usage: scripts/setup.sh BUILD_DIR [cmake options...]
# ZORVALE_TARGETS="a b" builds only those targets.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ clang cmake ninja-build pkg-config make
  libncurses-dev ncurses-term libchafa-dev libglib2.0-dev libpng-dev zlib1g-dev
  libvterm-dev libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev libclang-rt-14-dev
  libdbd-xbase-perl dbview tmux hershey-fonts-data libsixel-bin
  libhpdf-dev libcups2-dev cups-client cups-daemon poppler-utils libcsv-dev libpaper-dev
  fonts-dejavu-core lintian chromium chromium-driver python3-selenium tidy
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi

build=${1:-build}
shift || true
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$build" -G Ninja "$@" >/dev/null
targets=()
for t in ${ZORVALE_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" -j"$jobs" "${targets[@]}"
