#!/usr/bin/env bash
# Installs the Debian packages Vorlane needs to build, run and test. Quick when all are present.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config make
  qt6-base-dev qt6-base-private-dev libgl-dev
  libsodium-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  subversion
  apache2 libapache2-mod-svn openssl
  xvfb xauth
  clang-format
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
