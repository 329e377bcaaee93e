#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the game need.
# Skips what is already installed; safe to run any number of times.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache
  libsdl2-dev libsdl2-mixer-dev
  libfreetype-dev libfontconfig-dev fontconfig
  fonts-ipafont-mincho fonts-ipafont-gothic
  libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)

bash "$(dirname "$0")/apt-install.sh" "${packages[@]}"
