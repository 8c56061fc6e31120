#!/usr/bin/env bash
# validate_exports.sh KORVANE NPM_DIR WORK_DIR SOURCE_DIR: exports a small dungeon with each of
# the six renderers (and one with a user's own assets), in the default and the compact
# (--gpu-instancing) form, and the built-in templates as "korvane assets export" writes them, and
# checks every .glb (at 0 errors and 0 warnings) with the Khronos
# glTF validator that the set-up step installed under NPM_DIR (scripts/npm_tools.sh). Exits 77,
# which CTest reports as skipped, when the validator is not installed because npm could not
# reach its registry.
set -euo pipefail
korvane="$1"
npm_dir="$2"
work="$3"
source_dir="$4"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if [[ ! -f "$npm_dir/node_modules/gltf-validator/package.json" ]]; then
  echo "SKIPPED: the Khronos glTF validator is not installed in $npm_dir (scripts/npm_tools.sh installs it" \
       "from npm; the npm registry could not be reached or npm is missing)."
  exit 77
fi
command -v node >/dev/null || { echo "node is missing (packages.txt lists nodejs)"; exit 1; }

rm -rf "$work"
mkdir -p "$work"
pairs=(Standard:Meshes3D TileMap:Sprites2D TileMap:Sprites3D TileMap:Templates2D Section:TemplateSections
       Section:TemplateOrientedSections)
files=()
for pair in "${pairs[@]}"; do
  interpreter="${pair%%:*}"
  renderer="${pair##*:}"
  cat >"$work/$renderer.json" <<JSON
{"generator": {"MapWidth": 4, "MapHeight": 3, "seed": 5, "useSeed": true, "mapDimensionsType": "THREE_DEE",
               "numberOfStoreys": 2, "multiStorey": true},
 "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": true, "createRooms": true, "minRooms": 1,
                         "maxRooms": 1, "minRoomWidth": 2, "maxRoomWidth": 2, "minRoomHeight": 2, "maxRoomHeight": 2},
 "interpreter": {"kind": "$interpreter", "drawDoors": true},
 "physicalMap": {"kind": "$renderer", "createEntranceAndExit": true}}
JSON
  "$korvane" export "$work/$renderer.json" --gltf "$work/$renderer.glb"
  # The compact form, with the pieces as EXT_mesh_gpu_instancing instances.
  "$korvane" export "$work/$renderer.json" --gltf "$work/$renderer.gpu.glb" --gpu-instancing
  files+=("$work/$renderer.glb" "$work/$renderer.gpu.glb")
done
# The user's own assets (tests/data/own_assets) in a block build and a tile build.
for settings in "$source_dir"/tests/data/own_assets/*.settings.json; do
  name="$(basename "$settings" .settings.json)"
  "$korvane" export "$settings" --gltf "$work/own_$name.glb"
  "$korvane" export "$settings" --gltf "$work/own_$name.gpu.glb" --gpu-instancing
  files+=("$work/own_$name.glb" "$work/own_$name.gpu.glb")
done
# The built-in templates as "korvane assets export" writes them for users to start from.
"$korvane" assets export "$work/exported" >/dev/null
while IFS= read -r -d '' glb; do files+=("$glb"); done < <(find "$work/exported/templates" -name '*.glb' -print0 | sort -z)
node "$here/validate_glb.cjs" "$npm_dir" "${files[@]}"
