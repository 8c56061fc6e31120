"""The module's metrics: the counts of docs/metrics.md's worked map by its definitions, the same
definitions counted over generated dungeons, and the figures korvane batch prints."""

import json
import math
import re

import pytest

import korvane
import metrics_by_hand
from conftest import REPOSITORY, TWO_STOREYS, run_tool

WALKS = ("longestWalk", "entranceToExitWalk", "linearity")


def worked_map():
    text = (REPOSITORY / "docs/metrics.md").read_text()
    block = text.split("## A map counted by hand", 1)[1].split("```", 2)[1]
    return [re.sub(r"^y=\d+\s+", "", line) for line in block.splitlines() if line.startswith("y=")]


def test_the_worked_map_gives_the_hand_counts():
    drawn = worked_map()
    assert len(drawn) == 7 and all(len(line) == 9 for line in drawn)
    counted = metrics_by_hand.count([metrics_by_hand.from_drawing(drawn)])
    assert counted == {
        "storeys": 1, "floors": 11, "rooms": 1, "longestWalk": 8, "deadEnds": 1,
        "roomAreaShare": 4 / 12, "corridorShare": 7 / 12, "entranceToExitWalk": 4, "linearity": 0.5,
        "junctions": 3, "loops": 2, "doors": 1, "storeysJoined": 0,
    }


def settings(generator, virtual, **more):
    return korvane.Settings.from_dict({"generator": {"useSeed": True, **generator},
                                       "virtualMapGenerator": {"createStartAndEnd": True, **virtual}, **more})


CASES = {
    "maze": settings({"MapWidth": 12, "MapHeight": 9}, {"kind": "Digging"}),
    "maze_with_rooms": settings({"MapWidth": 14, "MapHeight": 10},
                                {"kind": "Digging", "createRooms": True, "minRooms": 2, "maxRooms": 5,
                                 "maxRoomWidth": 3, "maxRoomHeight": 3}),
    "bsp": settings({"MapWidth": 16, "MapHeight": 12}, {"kind": "BSP"}),
    "two_storeys": korvane.Settings.from_dict(TWO_STOREYS),
}


@pytest.mark.parametrize("name", CASES)
@pytest.mark.parametrize("seed", [1, 2, 3, 17])
def test_generated_dungeons_measure_as_counted(name, seed):
    dungeon = korvane.Generator().generate(CASES[name].with_seed(seed))
    measured = dungeon.metrics()
    counted = metrics_by_hand.count([metrics_by_hand.from_storey(s) for s in dungeon.storeys])
    assert list(measured) == korvane.metric_names()
    # The generator's depth-first walk is the breadth-first one where there is no loop.
    compared = [m for m in measured if measured["loops"] == 0 or m not in WALKS]
    for m in compared:
        assert math.isclose(measured[m], counted[m], rel_tol=1e-12), m
    assert measured["floors"] > 0 and measured["storeys"] == len(dungeon.storeys)
    if name == "maze":
        assert measured["loops"] == 0


def test_metrics_are_the_batchs_for_every_case(settings_file):
    for name, case in CASES.items():
        path = settings_file(case.to_dict(), name + ".json")
        out = run_tool("batch", path, "--seeds", "1..4", "--metrics", "all")
        for line in out.splitlines():
            row = json.loads(line)
            assert korvane.Generator().generate(case.with_seed(row.pop("seed"))).metrics() == row
