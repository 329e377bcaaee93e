#!/usr/bin/env bash
# Installs the Debian packages that rendering the music needs: the synthesizer, the General MIDI
# sound font, the MP3 encoder and the decoder of the seam checks. Neither building nor running nor
# testing the game needs them; the rendered tracks are committed under game/music/.
set -euo pipefail

packages=(python3 fluidsynth fluid-soundfont-gm lame mpg123)

bash "$(dirname "$0")/../apt-install.sh" "${packages[@]}"
