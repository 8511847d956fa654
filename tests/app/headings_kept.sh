#!/usr/bin/env bash
# Every jump removes the 3D title; after three attempts the settings panel
# still has its heading, and in cohort "UpgradesUI" so does the upgrades list.
set -euo pipefail
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
check() {
  local cohort="$1" path="$2"
  "$bin" --headless --bot 3 --seed 1 --cohort "$cohort" --save "$dir/$cohort.db" --events "$dir/$cohort.ev" \
    --dump "$dir/$cohort.json" >/dev/null
  python3 - "$dir/$cohort.json" "$path" <<'PY'
import json, sys
dump, path = json.load(open(sys.argv[1])), sys.argv[2].split("/")
def find(nodes, parts):
    for n in nodes:
        if n["name"] == parts[0]:
            if len(parts) == 1:
                return n
            hit = find(n["children"], parts[1:])
            if hit:
                return hit
    return None
roots = dump["roots"]
if find(roots, path) is None:
    sys.exit("missing after three attempts: /" + "/".join(path))
if find(roots, ["Title"]) is not None:
    sys.exit("the 3D title is still there after three jumps")
PY
}
check none CanvasMain/SettingsPanel/Title
check UpgradesUI CanvasMain/StorePanel2/Title
echo "headings kept"
