"""Shared helpers of the Python module's tests: the built korvane tool, run on settings files the
tests write, and small settings to generate from."""

import json
import os
import pathlib
import subprocess

import pytest

REPOSITORY = pathlib.Path(__file__).resolve().parents[2]
KORVANE = os.environ["KORVANE_EXECUTABLE"]

# Settings of every interpreter and renderer pair the golden files cover, and a two-storey 3D
# dungeon with rooms and stairs of our own.
SETTINGS_FILES = sorted((REPOSITORY / "tests/data/golden_kinds").glob("*.settings.json")) + sorted(
    (REPOSITORY / "tests/data/golden_stages").glob("*.settings.json"))

TWO_STOREYS = {
    "generator": {"MapWidth": 9, "MapHeight": 7, "useSeed": True, "seed": 41, "mapDimensionsType": "THREE_DEE",
                  "numberOfStoreys": 2, "multiStorey": True},
    "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": True, "createRooms": True, "minRooms": 2,
                            "maxRooms": 4, "maxRoomWidth": 3, "maxRoomHeight": 3},
    "interpreter": {"kind": "Standard", "useDirectionalFloors": True, "addCeilingToCorridors": True},
    "physicalMap": {"kind": "Meshes3D", "createEntranceAndExit": True},
}


# The batch tests' study: small mazes with rooms, every seed a dungeon.
STUDY = {
    "generator": {"MapWidth": 12, "MapHeight": 9},
    "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": True, "createRooms": True, "minRooms": 1,
                            "maxRooms": 4, "maxRoomWidth": 3, "maxRoomHeight": 3},
}
# Entrances only in rooms and at most one room: some seeds leave a storey without an exit.
FAILING = {
    "generator": {"MapWidth": 2, "MapHeight": 2, "numberOfStoreys": 2},
    "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": True, "forceStartAndEndInRooms": True,
                            "createRooms": True, "minRooms": 0, "maxRooms": 1, "minRoomWidth": 1,
                            "minRoomHeight": 1},
}


def run_tool(*args, binary=False, check=True):
    """The tool's standard output; fails the test when the tool fails, unless check is False."""
    done = subprocess.run([KORVANE, *map(str, args)], check=check, capture_output=True, text=not binary)
    return done.stdout


@pytest.fixture
def settings_file(tmp_path):
    """Writes a settings dict as a file and returns its path."""
    def write(settings, name="settings.json"):
        path = tmp_path / name
        path.write_text(json.dumps(settings))
        return path
    return write
