#!/usr/bin/env bash
# Installs the Debian packages the picture renderer needs (Python with cairo and
# numpy, and the Japanese fonts of the labels). Only for rendering the pictures
# again: neither building nor running the game needs them.
set -euo pipefail

packages=(python3 python3-cairo python3-numpy fonts-ipafont-gothic fonts-ipafont-mincho)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "pictures setup: installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
