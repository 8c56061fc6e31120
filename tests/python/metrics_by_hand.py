"""docs/metrics.md's definitions counted in plain Python over a plan of storeys, so the tests can
hold the module's figures against an independent count. A plan storey gives its size, a type per
grid position, the floors each floor position is connected to, its rooms' cells, entrance and
exit. Walks are counted breadth first: on a map without loops that is the generator's walk too."""

import collections
from dataclasses import dataclass, field

import korvane

EMPTY_PASSAGE = korvane.PieceType["EmptyPassage"]


@dataclass
class PlanStorey:
    width: int
    height: int
    types: dict  # (x, y) -> PieceType
    connections: dict  # floor position -> set of floor positions
    room_cells: list = field(default_factory=list)  # one list of (x, y) per room
    start: tuple = (-1, -1)
    end: tuple = (-1, -1)


def from_storey(storey):
    types = {(x, y): korvane.PieceType(int(storey.cell_types[y, x]))
             for x in range(storey.width) for y in range(storey.height)}
    connections = {(x, y): set(storey.connections_at(x, y))
                   for x in range(1, storey.width, 2) for y in range(1, storey.height, 2)}
    return PlanStorey(storey.width, storey.height, types, connections, [r.cells for r in storey.rooms],
                      storey.start, storey.end)


def from_drawing(lines):
    """A storey drawn as docs/metrics.md draws it, north up: '.' corridor floor or open passage,
    'R' room floor or open passage inside the room, '+' a door, '#' rock, wall or column, 'S' and
    'E' the entrance and the exit on corridor floor."""
    height, width = len(lines), len(lines[0])
    char = {(x, y): lines[height - 1 - y][x] for x in range(width) for y in range(height)}
    types, connections, room = {}, collections.defaultdict(set), []
    start = end = (-1, -1)
    for (x, y), c in char.items():
        if x % 2 and y % 2:
            types[x, y] = {"#": korvane.PieceType["Rock"], "R": korvane.PieceType["RoomFloor"]}.get(
                c, korvane.PieceType["CorridorFloor"])
            room += [(x, y)] if c == "R" else []
            start = (x, y) if c == "S" else start
            end = (x, y) if c == "E" else end
        elif (x + y) % 2:
            types[x, y] = {"#": korvane.PieceType["CorridorWall"], "+": korvane.PieceType["Door"]}.get(c, EMPTY_PASSAGE)
            if c != "#":
                a, b = ((x - 1, y), (x + 1, y)) if x % 2 == 0 else ((x, y - 1), (x, y + 1))
                connections[a].add(b)
                connections[b].add(a)
        else:
            types[x, y] = korvane.PieceType["None"]
    return PlanStorey(width, height, types, dict(connections), [room] if room else [], start, end)


def walks(storey):
    if storey.start == (-1, -1):
        return {}
    distance, queue = {storey.start: 0}, collections.deque([storey.start])
    while queue:
        at = queue.popleft()
        for next_ in storey.connections.get(at, ()):
            if next_ not in distance:
                distance[next_] = distance[at] + 1
                queue.append(next_)
    return distance


def count(storeys):
    m = dict.fromkeys(korvane.metric_names(), 0)
    m["storeys"] = len(storeys)
    positions = room_floors = corridor_floors = 0
    longest_sum = 0
    for s in storeys:
        floor_positions = [(x, y) for x in range(1, s.width, 2) for y in range(1, s.height, 2)]
        floors = [p for p in floor_positions if korvane.is_floor(s.types[p])]
        in_rooms = {tuple(c) for cells in s.room_cells for c in cells}
        positions += len(floor_positions)
        room_floors += sum(p in in_rooms for p in floors)
        corridor_floors += sum(p not in in_rooms for p in floors)
        m["floors"] += len(floors)
        m["rooms"] += len(s.room_cells)
        for x, y in floor_positions:
            sides = [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]
            m["deadEnds"] += sum(s.types.get(p) == EMPTY_PASSAGE for p in sides) == 1
        for p in floors:
            m["junctions"] += len(s.connections.get(p, ())) >= 3
        m["doors"] += sum(korvane.is_door(t) for (x, y), t in s.types.items() if (x + y) % 2)
        # Loops: edges minus a spanning forest's (floors minus connected parts).
        edges = sum(len(s.connections.get(p, ())) for p in floors) // 2
        parts, seen = 0, set()
        for p in floors:
            if p in seen:
                continue
            parts += 1
            stack = [p]
            seen.add(p)
            while stack:
                for q in s.connections.get(stack.pop(), ()):
                    if q not in seen:
                        seen.add(q)
                        stack.append(q)
        m["loops"] += edges - (len(floors) - parts)
        distance = walks(s)
        longest = max(distance.values(), default=0)
        m["longestWalk"] = max(m["longestWalk"], longest)
        longest_sum += longest
        m["entranceToExitWalk"] += distance.get(s.end, 0)
    m["storeysJoined"] = sum(upper.start == lower.end for lower, upper in zip(storeys, storeys[1:]))
    m["roomAreaShare"] = room_floors / positions if positions else 0.0
    m["corridorShare"] = corridor_floors / positions if positions else 0.0
    m["linearity"] = m["entranceToExitWalk"] / longest_sum if longest_sum else 0.0
    return m
