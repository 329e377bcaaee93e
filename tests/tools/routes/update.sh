#!/usr/bin/env bash
# Writes every route file of this folder anew from its draft with routefind:
#   tests/tools/routes/update.sh [ROUTEFIND]      (default: the release build's)
# A route's first line says what it is and where it comes from; the draft's
# own opening comment is left out of it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
routefind="${1:-$here/../../../build/release/tools/routefind}"
for draft in "$here"/*.draft; do
    name="$(basename "$draft" .draft)"
    title="$(sed -n 's/^# ROUTE: //p' "$draft")"
    out="$(mktemp)"
    if ! "$routefind" "$draft" > "$out" 2> "$out.log"; then
        echo "$name: routefind failed" >&2
        tail -5 "$out.log" >&2
        rm -f "$out" "$out.log"
        exit 1
    fi
    { echo "# $title Written by routefind from $name.draft."
      awk 'started || !/^#/ { started = 1; print }' "$out" | grep -v '^# ROUTE: '; } > "$here/$name.route"
    rm -f "$out" "$out.log"
    echo "$name.route: $(grep -vc '^#' "$here/$name.route") steps"
done
