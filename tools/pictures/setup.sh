#!/usr/bin/env bash
# Installs the Debian packages the picture renderer needs (Python with cairo and
# numpy, and the Japanese fonts of the labels). Only for rendering the pictures
# again: neither building nor running the game needs them.
set -euo pipefail

packages=(python3 python3-cairo python3-numpy fonts-ipafont-gothic fonts-ipafont-mincho)

bash "$(dirname "$0")/../apt-install.sh" "${packages[@]}"
