#!/usr/bin/env bash
# Installs what the window measurements need besides the game's own build:
# a virtual X display, and the peer game measured side by side with ours
# (Chromium B.S.U., a small C++ shooter on SDL2).
set -euo pipefail
bash "$(dirname "$0")/../apt-install.sh" xvfb chromium-bsu
