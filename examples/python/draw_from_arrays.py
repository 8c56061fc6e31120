"""A dungeon drawn from its NumPy arrays: every storey's cell_types mapped to colours by what the
piece is (korvane.is_floor, is_wall, is_door), rooms tinted, entrance and exit marked.

    python3 draw_from_arrays.py OUT.png [--seed 7]
"""

import argparse

import matplotlib
import numpy

import korvane

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

SETTINGS = {
    "generator": {"MapWidth": 20, "MapHeight": 14, "useSeed": True, "seed": 7, "numberOfStoreys": 2,
                  "multiStorey": True},
    "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": True, "createRooms": True,
                            "minRooms": 2, "maxRooms": 5, "maxRoomWidth": 4, "maxRoomHeight": 3},
}
ROCK, CORRIDOR, ROOM, WALL, DOOR = range(5)
COLOURS = numpy.array([[40, 40, 48], [170, 170, 170], [210, 180, 130], [90, 100, 120], [230, 140, 40]],
                      dtype=numpy.uint8)


def categories(storey):
    """One category per grid cell, from the uint8 piece types, by lookup table over the 46 types."""
    table = numpy.full(len(korvane.PieceType), ROCK, dtype=numpy.uint8)
    for t in korvane.PieceType:
        if korvane.is_door(t):
            table[t] = DOOR
        elif korvane.is_floor(t) or t == korvane.PieceType["EmptyPassage"]:
            table[t] = CORRIDOR
        elif korvane.is_wall(t) or t == korvane.PieceType["None"]:  # None: the column positions
            table[t] = WALL
    picture = table[storey.cell_types]
    for room in storey.rooms:
        for x, y in room.cells:
            picture[y, x] = ROOM
    # Open passages between room floors belong to the room.
    floors = picture == ROOM
    inside = numpy.zeros_like(floors)
    inside[:, 1:-1] |= floors[:, :-2] & floors[:, 2:]
    inside[1:-1, :] |= floors[:-2, :] & floors[2:, :]
    picture[inside & (storey.cell_types == korvane.PieceType["EmptyPassage"])] = ROOM
    # So do the column positions amid them.
    rooms = picture == ROOM
    amid = numpy.zeros_like(rooms)
    amid[1:-1, 1:-1] = rooms[:-2, 1:-1] & rooms[2:, 1:-1] & rooms[1:-1, :-2] & rooms[1:-1, 2:]
    picture[amid] = ROOM
    return picture


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()
    dungeon = korvane.Generator().generate(korvane.Settings.from_dict(SETTINGS).with_seed(args.seed))
    figure, axes = plt.subplots(1, len(dungeon.storeys), figsize=(6 * len(dungeon.storeys), 5))
    for axis, storey in zip(numpy.atleast_1d(axes), dungeon.storeys):
        # Row y of the array is grid row y; origin="lower" puts north (+y) up as the tool does.
        axis.imshow(COLOURS[categories(storey)], origin="lower", interpolation="nearest")
        for (x, y), label in ((storey.start, "S"), (storey.end, "E")):
            axis.text(x, y, label, ha="center", va="center", color="red", fontweight="bold")
        axis.set_title(f"storey {storey.number}: {storey.width} x {storey.height} cells, {len(storey.rooms)} rooms")
        axis.set_axis_off()
    figure.suptitle(f"seed {dungeon.seed}")
    figure.tight_layout()
    figure.savefig(args.out, dpi=80)
    print(f"wrote {args.out}: {len(dungeon.storeys)} storeys, seed {dungeon.seed}")


if __name__ == "__main__":
    main()
