#!/usr/bin/env bash
# pip_install_test.sh BUILD_DIR SOURCE_DIR WORK_DIR
# Installs the built tree into a fresh prefix, then runs the real `pip install ./python` into a new
# virtual environment (with the system's packages, for NumPy) against that prefix, offline
# (--no-index: nothing may come from PyPI), and checks that the installed module, imported from
# outside the source tree, generates the dungeon the tool does.
set -euo pipefail
build="$1"
source="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work"
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >"$work/install.log"
/usr/bin/python3 -m venv --system-site-packages "$work/venv"
(cd "$source" && CMAKE_PREFIX_PATH="$prefix" PIP_NO_INDEX=1 PIP_DISABLE_PIP_VERSION_CHECK=1 \
   "$work/venv/bin/python" -m pip install --no-index -v ./python >"$work/pip.log" 2>&1) || {
  cat "$work/pip.log"
  exit 1
}
grep -q "against the installed Korvane" "$work/pip.log" || { echo "the wheel was not built against $prefix"; exit 1; }

cat >"$work/settings.json" <<'JSON'
{"generator": {"MapWidth": 8, "MapHeight": 6, "useSeed": true, "seed": 12},
 "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": true, "createRooms": true, "maxRooms": 3}}
JSON
"$prefix/bin/korvane" generate "$work/settings.json" --dump virtual >"$work/tool.json"
cd "$work"
"$work/venv/bin/python" - "$work" <<'PY'
import pathlib
import sys

import korvane
import korvane.dask

work = pathlib.Path(sys.argv[1])
installed = pathlib.Path(korvane.__file__).resolve()
assert installed.is_relative_to(work / "venv"), f"korvane imported from {installed}, not the venv"
dungeon = korvane.Generator().generate(korvane.Settings.from_file(work / "settings.json"))
assert dungeon.to_json() == (work / "tool.json").read_text(), "the installed module's dump differs from the tool's"
assert dungeon.storeys[0].cell_types.shape == (13, 17)
assert korvane.dask.batch_csv.__module__ == "korvane.dask"
print("installed", korvane.__version__, "at", installed.parent)
PY
