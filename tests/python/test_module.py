"""The Python module against the tool: the same settings and seed give the metrics korvane batch
prints, the storeys' arrays match their text, refused settings name their key, and threads
generate at once with the results of one."""

import json
import os
import subprocess
import threading

import numpy
import pytest

import korvane

KORVANE = os.environ["KORVANE_EXECUTABLE"]

SETTINGS = {
    "generator": {"MapWidth": 14, "MapHeight": 10, "useSeed": True, "seed": 5},
    "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": True, "createRooms": True,
                            "minRooms": 1, "maxRooms": 4, "maxRoomWidth": 3, "maxRoomHeight": 3},
}


def settings_for(seed):
    s = json.loads(json.dumps(SETTINGS))
    s["generator"]["seed"] = seed
    return korvane.Settings.from_json(json.dumps(s))


def test_metrics_are_the_batchs(tmp_path):
    path = tmp_path / "s.json"
    path.write_text(json.dumps(SETTINGS))
    out = subprocess.run([KORVANE, "batch", str(path), "--seeds", "3..6", "--metrics", "all"],
                         check=True, capture_output=True, text=True).stdout
    generator = korvane.Generator()
    for line in out.splitlines():
        row = json.loads(line)
        seed = row.pop("seed")
        assert generator.generate(settings_for(seed)).metrics() == row
    assert list(row) == korvane.metric_names()


def test_cell_types_are_a_height_by_width_array():
    dungeon = korvane.Generator().generate(settings_for(5))
    assert dungeon.seed == 5
    storey = dungeon.storeys[0]
    types = storey.cell_types
    assert types.dtype == numpy.uint8
    assert types.shape == (storey.height, storey.width) == (21, 29)
    assert len(numpy.unique(types)) > 2
    # The outer ring holds passages and columns only; the entrance and the exit are floor.
    ring = set(types[0, :]) | set(types[-1, :]) | set(types[:, 0]) | set(types[:, -1])
    for x, y in (storey.start, storey.end):
        assert x % 2 == 1 and y % 2 == 1
        assert types[y, x] not in ring


def test_refused_settings_name_their_key():
    with pytest.raises(korvane.SettingsError) as refused:
        korvane.Settings.from_json('{"generator": {"MapWidth": -3}, "virtualMapGenerator": {"kind": "BSP"}}')
    assert refused.value.key == "generator.MapWidth"
    assert "MapWidth" in str(refused.value)


def test_eight_threads_give_what_one_gives():
    seeds = list(range(1, 17))
    alone = [korvane.Generator().generate(settings_for(s)).metrics() for s in seeds]
    together = [None] * len(seeds)

    def run(part):
        generator = korvane.Generator()
        for i in range(part, len(seeds), 8):
            together[i] = generator.generate(settings_for(seeds[i])).metrics()

    threads = [threading.Thread(target=run, args=(k,)) for k in range(8)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert together == alone
