"""Pieces from Python: the build's records are the built dump's objects in its order, the enums
are the dumps' names and values, and a storey's arrays are read-only views that keep their
dungeon alive."""

import gc
import json
import sys
import weakref

import numpy
import pytest

import korvane
from conftest import SETTINGS_FILES, TWO_STOREYS


def test_the_enums_are_the_dumps_names_and_values():
    assert len(korvane.PieceType) == 46 and len(korvane.Orientation) == 5
    assert korvane.PieceType["CorridorFloor"] == 9
    assert korvane.PieceType(45).name == "DoorHorizontalBottom"
    assert korvane.Orientation["North"] == 0 and korvane.Orientation["None"] == 4
    assert korvane.is_floor(korvane.PieceType["RoomFloorCorner"])
    assert not korvane.is_floor(korvane.PieceType["Door"])
    assert korvane.is_door(korvane.PieceType["DoorVertical"]) and korvane.is_walkable(korvane.PieceType["Door"])
    assert korvane.is_wall(korvane.PieceType["Fake3D_Room_WallFront"])


@pytest.mark.parametrize("path", SETTINGS_FILES, ids=lambda p: p.name)
def test_build_records_are_the_built_dumps_objects(path):
    settings = korvane.Settings.from_file(path)
    generator = korvane.Generator()
    build = generator.build(generator.generate(settings))
    assert build.dungeon.stage == "interpreted"
    dump = json.loads(build.dungeon.to_json(built=True))
    records = list(build)
    assert len(records) == len(build) > 0
    assert list(build) == []  # an iterator: it is used up
    assert [{"name": r.name, "cellType": r.cell_type, "zone": r.zone, "parent": r.root, "static": r.is_static,
             "template": r.template, "position": list(r.position), "rotation": list(r.rotation)}
            for r in records] == [{**o, "template": o.get("template")} for o in dump["objects"]]
    for record in records:
        assert isinstance(record.kind, korvane.PieceType)
        assert record.kind == (korvane.PieceType[record.cell_type] if record.cell_type else korvane.PieceType["None"])
        assert record.to_dict()["grid"] == record.grid
    markers = {name: None if v is None else tuple(v) for name, v in dump["markers"].items()}
    assert markers == {"Player": build.player, "Entrance": build.entrance, "Exit": build.exit}
    assert list(build.map_rotation) == dump["mapRotation"]


def test_build_of_a_virtual_dungeon_interprets_it_first():
    generator = korvane.Generator()
    virtual = generator.generate(korvane.Settings.from_dict(TWO_STOREYS))
    build = generator.build(virtual)
    assert build.dungeon.to_json() == korvane.Generator().interpret(virtual).to_json()
    assert build.entrance is not None and len(build.entrance) == 3
    storeys = {r.storey for r in build}
    assert storeys == {0, 1}


def test_arrays_are_read_only_views_that_keep_their_dungeon():
    dungeon = korvane.Generator().generate(korvane.Settings.from_dict(TWO_STOREYS))
    copy = dungeon.storeys[1].cell_types.copy()
    types = dungeon.storeys[1].cell_types
    assert types.base is not None and not types.flags.writeable
    with pytest.raises(ValueError):
        types[0, 0] = 1
    # The same storage each time: no copy per access.
    assert numpy.shares_memory(types, dungeon.storeys[1].cell_types)
    if sys.byteorder == "little":
        # A view of the library's own 32-bit values (one byte of each), not a byte copy.
        height = types.shape[0]
        assert not types.flags.owndata and types.strides == (4, 4 * height)
        assert not numpy.shares_memory(types, dungeon.storeys[1].orientations)
    alive = weakref.ref(dungeon)
    del dungeon
    gc.collect()
    assert alive() is not None
    numpy.testing.assert_array_equal(types, copy)
    del types
    gc.collect()
    assert alive() is None


def test_room_and_log_views():
    dungeon = korvane.Generator().generate(korvane.Settings.from_dict(TWO_STOREYS))
    assert dungeon.rooms == [] or all(isinstance(r, korvane.Room) for r in dungeon.rooms)
    assert len(dungeon.rooms) == sum(len(s.rooms) for s in dungeon.storeys) >= 2
    for room in dungeon.rooms:
        storey = dungeon.storeys[room.storey]
        assert len(room.cells) == room.width * room.height
        for x, y in room.cells:
            assert storey.cell_types[y, x] == korvane.PieceType["RoomFloor"]
    assert dungeon.start == dungeon.storeys[0].start and dungeon.end == dungeon.storeys[-1].end
    assert all(line.level in ("info", "warning", "error") for line in dungeon.log)
