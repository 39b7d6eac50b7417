#!/usr/bin/env bash
# Sets up a Debian 12 machine for this project, builds it, and then either
# launches the designer ("run") or runs every test ("test").
#
#   bash scripts/setup.sh run     build quillon and what it loads, then launch it
#   bash scripts/setup.sh test    build everything else and run all tests
#
# Missing system packages are installed with apt-get (run as root, or with sudo
# available). The build goes to ./build (override with QL_BUILD_DIR). Both
# modes configure that folder with the same options, so "test" after "run"
# compiles only the tests and benchmarks, never the programs again.
set -euo pipefail

mode=${1:-}
case "$mode" in
  run|test) ;;
  *) echo "usage: bash scripts/setup.sh run|test" >&2; exit 2 ;;
esac

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QL_BUILD_DIR:-$here/build}

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev zlib1g-dev libical-dev tzdata
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fontconfig
  poppler-utils clang-format clang-tidy
  desktop-file-utils appstream shared-mime-info libxml2-utils groff-base
  qt6-svg-dev dbus-daemon xdg-utils libfile-mimeinfo-perl
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQL_WERROR=ON
if [ "$mode" = run ]; then
  # The designer, its icon libraries and its help pages: no tests, no benchmarks.
  cmake --build "$build" --parallel "$(nproc)" --target quillon ql_icon_libraries ql_help_pages
else
  cmake --build "$build" --parallel "$(nproc)"
fi

if [ "$mode" = test ]; then
  export QT_QPA_PLATFORM=offscreen
  export LC_ALL=C.UTF-8 TZ=UTC
  cd "$build"
  exec ctest --output-on-failure --parallel "$(nproc)" --timeout 300
else
  exec "$build/bin/quillon"
fi
