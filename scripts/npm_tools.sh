#!/usr/bin/env bash
# npm_tools.sh BUILD_DIR: installs the npm packages that the tests use into BUILD_DIR/npm (never
# into the repository): the Khronos glTF validator. When npm or its registry cannot be reached it
# says so and leaves the tests that need the package to report themselves skipped.
set -uo pipefail
dir="$1/npm"
validator="gltf-validator@2.0.0-dev.3.10"
if [[ -f "$dir/node_modules/gltf-validator/package.json" ]]; then exit 0; fi
if ! command -v npm >/dev/null 2>&1; then
  echo "npm_tools: npm is missing; the glTF validation test will be skipped" >&2
  exit 0
fi
mkdir -p "$dir"
if ! npm install --prefix "$dir" --no-audit --no-fund --no-save "$validator" >"$dir/install.log" 2>&1; then
  echo "npm_tools: could not install $validator from npm (see $dir/install.log);" \
       "the glTF validation test will be skipped" >&2
fi
exit 0
