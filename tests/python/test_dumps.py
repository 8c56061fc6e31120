"""The module's writers against the tool's outputs for the same settings: every stage's dump, the
text picture and the PNG byte for byte; a storey's arrays against the dump's cells."""

import json
import shutil

import numpy
import pytest

import korvane
from conftest import SETTINGS_FILES, TWO_STOREYS, run_tool

CASES = [pytest.param(path, id=path.name.removesuffix(".settings.json")) for path in SETTINGS_FILES]


@pytest.fixture(params=CASES + [pytest.param("two_storeys", id="two_storeys")])
def case(request, settings_file, tmp_path):
    """(settings file, the module's settings from it)."""
    if request.param == "two_storeys":
        path = settings_file(TWO_STOREYS)
    else:
        path = tmp_path / "settings.json"
        shutil.copy(request.param, path)
    return path, korvane.Settings.from_file(path)


def test_every_stage_dump_is_the_tools(case):
    path, settings = case
    generator = korvane.Generator()
    virtual = generator.generate(settings)
    assert virtual.stage == "virtual"
    assert virtual.to_json() == run_tool("generate", path, "--dump", "virtual")
    interpreted = generator.interpret(virtual)
    assert interpreted.stage == "interpreted"
    assert interpreted.to_json() == run_tool("generate", path, "--dump", "interpreted")
    assert interpreted.to_json(built=True) == run_tool("generate", path, "--dump", "built")


def test_text_and_picture_are_the_tools(case, tmp_path):
    path, settings = case
    dungeon = korvane.Generator().generate(settings)
    assert dungeon.to_ascii() == run_tool("generate", path, "--ascii")
    run_tool("generate", path, "--png", tmp_path / "tool.png")
    png = dungeon.to_png()
    assert png[:8] == b"\x89PNG\r\n\x1a\n"
    assert png == (tmp_path / "tool.png").read_bytes()
    dungeon.write_png(tmp_path / "module.png")
    assert (tmp_path / "module.png").read_bytes() == png


def test_gltf_is_the_tools(case, tmp_path):
    path, settings = case
    korvane.Generator().generate(settings).write_gltf(tmp_path / "module.glb")
    run_tool("export", path, "--gltf", tmp_path / "tool.glb")
    assert (tmp_path / "module.glb").read_bytes() == (tmp_path / "tool.glb").read_bytes()


@pytest.mark.parametrize("stage", ["virtual", "interpreted"])
def test_arrays_are_the_dumps_main_pieces(case, stage):
    _, settings = case
    dungeon = korvane.Generator().generate(settings)
    if stage == "interpreted":
        dungeon = korvane.Generator().interpret(dungeon)
    dump = json.loads(dungeon.to_json())
    assert len(dungeon.storeys) == len(dump["storeys"]) == settings.to_dict()["generator"].get("numberOfStoreys", 1)
    for storey, dumped in zip(dungeon.storeys, dump["storeys"]):
        types, orientations = storey.cell_types, storey.orientations
        assert types.dtype == orientations.dtype == numpy.uint8
        assert types.shape == orientations.shape == (dumped["height"], dumped["width"])
        expected_types = numpy.full(types.shape, korvane.PieceType["None"], dtype=numpy.uint8)
        expected_orientations = numpy.full(types.shape, korvane.Orientation["None"], dtype=numpy.uint8)
        for x, column in enumerate(dumped["cells"]):
            for y, pieces in enumerate(column):
                if pieces:
                    expected_types[y, x] = korvane.PieceType[pieces[0][0]]
                    expected_orientations[y, x] = korvane.Orientation[pieces[0][1]]
                assert [(t.name, o.name) for t, o in storey.pieces_at(x, y)] == [tuple(p) for p in pieces]
        numpy.testing.assert_array_equal(types, expected_types)
        numpy.testing.assert_array_equal(orientations, expected_orientations)
        assert list(storey.start) == dumped["start"] and list(storey.end) == dumped["end"]
        rooms = [{"sequentialId": r.id, "leftCorner": list(r.left_corner), "Width": r.width, "Height": r.height,
                  "cells": [list(c) for c in r.cells]} for r in storey.rooms]
        assert rooms == [{k: room[k] for k in ("sequentialId", "leftCorner", "Width", "Height", "cells")}
                         for room in dumped["rooms"] or []]
    assert dungeon.seed == dump["seed"]
    assert [[line.level, line.text] for line in dungeon.log] == dump["log"]
