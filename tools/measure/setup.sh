#!/usr/bin/env bash
# Installs what the window measurements need besides the game's own build:
# a virtual X display (with Python and the X test extension that the scripts
# drive it through), and the peer game measured side by side with ours
# (ScummVM from Debian, a C++ program on SDL2).
#   bash tools/measure/setup.sh            # everything
#   bash tools/measure/setup.sh --no-peer  # only the display (first_frame.py)
set -euo pipefail
packages=(xvfb python3 libx11-6 libxtst6)
if [ "${1:-}" != "--no-peer" ]; then packages+=(scummvm); fi
bash "$(dirname "$0")/../apt-install.sh" "${packages[@]}"
