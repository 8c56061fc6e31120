#!/usr/bin/env bash
# install_web_modules.sh PACKAGE_DIR MODULES_DIR VENDOR_DIR
# Set-up step of the korvane workbench, run by the build: installs the npm packages locked in
# PACKAGE_DIR (three.js for the page, puppeteer-core for its browser test) into MODULES_DIR with
# `npm ci` (the lock file's integrity hashes are checked, install scripts are not run), then
# copies the three.js files the page loads into VENDOR_DIR/three. Without npm, or when the
# registry cannot be reached, it says so and the page runs without its 3D view.
set -euo pipefail
package_dir="$1"
modules_dir="$2"
vendor_dir="$3"

if ! command -v npm >/dev/null 2>&1; then
  echo "install_web_modules: npm is not installed: the workbench's 3D view and browser test are left out" >&2
  exit 0
fi
mkdir -p "$modules_dir"
for f in package.json package-lock.json; do
  cmp -s "$package_dir/$f" "$modules_dir/$f" || cp "$package_dir/$f" "$modules_dir/$f"
done
if ! (cd "$modules_dir" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error >&2); then
  echo "install_web_modules: npm ci failed in $modules_dir: the workbench's 3D view and browser test are left out" >&2
  exit 0
fi

three="$modules_dir/node_modules/three"
rm -rf "$vendor_dir/three"
for f in LICENSE build/three.module.js build/three.core.js examples/jsm/loaders/GLTFLoader.js \
  examples/jsm/utils/BufferGeometryUtils.js examples/jsm/utils/SkeletonUtils.js \
  examples/jsm/controls/OrbitControls.js examples/jsm/controls/PointerLockControls.js; do
  mkdir -p "$(dirname "$vendor_dir/three/$f")"
  cp "$three/$f" "$vendor_dir/three/$f"
done
touch "$modules_dir/installed.stamp"
