"""The Python examples (examples/python) run as a user runs them, with matplotlib's Agg backend,
and their files hold what they promise: the sweep's CSV is the tool's sweep byte for byte (in
this process and on a Dask scheduler), the pictures are PNGs of the expected size, and the glTF files
hold every built piece."""

import json
import os
import pathlib
import runpy
import shutil
import subprocess
import sys
import types

import matplotlib.image
import pytest
from distributed import LocalCluster

import korvane
from conftest import REPOSITORY, run_tool

EXAMPLES = REPOSITORY / "examples/python"


def example(name):
    """The example's top-level names (its settings and figures), read without running its main part."""
    return types.SimpleNamespace(**runpy.run_path(str(EXAMPLES / f"{name}.py"), run_name=name))


def run_example(name, *args):
    env = dict(os.environ, MPLBACKEND="Agg")
    done = subprocess.run([sys.executable, str(EXAMPLES / f"{name}.py"), *map(str, args)], env=env, check=True,
                          capture_output=True, text=True)
    return done.stdout


def picture(path):
    assert path.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
    return matplotlib.image.imread(path)


@pytest.fixture(scope="module")
def scheduler():
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                      dashboard_address=None) as cluster:
        yield cluster.scheduler_address


@pytest.mark.parametrize("on_dask", [False, True], ids=["in_process", "dask"])
def test_the_sweep_is_the_tools_sweep(tmp_path, settings_file, request, on_dask):
    sweep = example("sweep_expressive_range")
    args = ["--scheduler", request.getfixturevalue("scheduler")] if on_dask else []
    printed = run_example("sweep_expressive_range", tmp_path / "out", "--seeds", 40, *args)
    assert "sweep.csv (160 rows)" in printed
    values = f"{min(sweep.VALUES)}..{max(sweep.VALUES)}:{sweep.VALUES[1] - sweep.VALUES[0]}"
    expected = run_tool("batch", settings_file(sweep.STUDY), "--seeds", "1..40", "--sweep", f"{sweep.KEY}={values}",
                        "--format", "csv", "--metrics", ",".join(sweep.METRICS), "--jobs", "4")
    assert (tmp_path / "out/sweep.csv").read_text() == expected
    height, width, _ = picture(tmp_path / "out/range.png").shape
    assert width > 3 * height


def test_the_drawing_shows_every_storey(tmp_path):
    printed = run_example("draw_from_arrays", tmp_path / "d.png", "--seed", 11)
    assert "2 storeys, seed 11" in printed
    image = picture(tmp_path / "d.png")
    assert image.shape[1] > image.shape[0]
    # The category colours are there: corridor grey, room tan, door orange.
    colours = {tuple(int(round(c * 255)) for c in px[:3]) for px in image.reshape(-1, image.shape[2])}
    draw = example("draw_from_arrays")
    for category in (draw.CORRIDOR, draw.ROOM, draw.DOOR, draw.WALL):
        assert tuple(int(c) for c in draw.COLOURS[category]) in colours


def test_the_pieces_become_glTF_nodes(tmp_path):
    printed = run_example("pieces_to_gltf", tmp_path)
    gltf = json.loads((tmp_path / "pieces.gltf").read_text())
    settings = korvane.Settings.from_dict(example("pieces_to_gltf").SETTINGS)
    generator = korvane.Generator()
    pieces = list(generator.build(generator.generate(settings)))
    assert f"({len(pieces)} pieces)" in printed
    assert [n["extras"]["cellType"] for n in gltf["nodes"]] == [p.cell_type for p in pieces]
    assert [n["translation"] for n in gltf["nodes"]] == [[x, y, -z] for x, y, z in (p.position for p in pieces)]
    assert all(abs(sum(q * q for q in n["rotation"]) - 1) < 1e-9 for n in gltf["nodes"])
    assert gltf["scenes"][0]["nodes"] == list(range(len(pieces)))
    assert (tmp_path / "dungeon.glb").read_bytes()[:4] == b"glTF"
    tool = tmp_path / "tool.glb"
    path = tmp_path / "settings.json"
    path.write_text(json.dumps(example("pieces_to_gltf").SETTINGS))
    run_tool("export", path, "--gltf", tool)
    assert (tmp_path / "dungeon.glb").read_bytes() == tool.read_bytes()


def test_the_glTF_files_pass_the_validator(tmp_path):
    npm = pathlib.Path(os.environ.get("KORVANE_NPM_DIR", ""))
    if not (npm / "node_modules/gltf-validator/package.json").is_file() or not shutil.which("node"):
        pytest.skip("the Khronos glTF validator is not installed (scripts/npm_tools.sh)")
    run_example("pieces_to_gltf", tmp_path)
    validate = REPOSITORY / "tests/tool/gltf_validation/validate_glb.cjs"
    done = subprocess.run(["node", str(validate), str(npm.resolve()), str(tmp_path / "pieces.gltf"),
                           str(tmp_path / "dungeon.glb")], capture_output=True, text=True)
    assert done.returncode == 0, done.stdout + done.stderr
