#!/usr/bin/env bash
# Installs the Debian packages that rendering the music needs: the synthesizer, the General MIDI
# sound font and the MP3 encoder (which also decodes, for the seam checks). Neither building nor
# running nor testing the game needs them; the rendered tracks are committed under game/music/.
# Skips what is already installed; safe to run any number of times.
set -euo pipefail

packages=(fluidsynth fluid-soundfont-gm lame mpg123 python3)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "music setup: installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
