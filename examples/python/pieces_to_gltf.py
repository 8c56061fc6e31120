"""A dungeon's built pieces exported to glTF from Python: every korvane.Piece record of a build
becomes a node of a glTF 2.0 file of our own (a box per piece, coloured by what it is, placed and
turned as the renderer placed it, its cell type, storey and grid position in the node's extras),
beside the library's own export of the same dungeon (Dungeon.write_gltf).

    python3 pieces_to_gltf.py OUT_DIR

Writes OUT_DIR/pieces.gltf (our own, one JSON file with its buffer inside) and OUT_DIR/dungeon.glb
(the library's), and prints the pieces per type.
"""

import argparse
import base64
import collections
import json
import math
import pathlib
import struct

import korvane

SETTINGS = {
    "generator": {"MapWidth": 6, "MapHeight": 5, "useSeed": True, "seed": 3, "mapDimensionsType": "THREE_DEE"},
    "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": True, "createRooms": True, "maxRooms": 2,
                            "maxRoomWidth": 2, "maxRoomHeight": 2},
    "interpreter": {"kind": "Standard", "useDirectionalFloors": True},
    "physicalMap": {"kind": "Meshes3D", "createEntranceAndExit": True},
}


def box(size):
    """A box's 24 vertices (4 per face, for flat normals) and 36 indices."""
    sx, sy, sz = (s / 2 for s in size)
    positions, normals, indices = [], [], []
    for axis in range(3):
        for sign in (1, -1):
            n = [0.0, 0.0, 0.0]
            n[axis] = float(sign)
            u, v = [(axis + 1) % 3, (axis + 2) % 3]
            base = len(positions)
            for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                p = [0.0, 0.0, 0.0]
                p[axis], p[u], p[v] = sign, a, b * sign
                positions.append((p[0] * sx, p[1] * sy, p[2] * sz))
                normals.append(tuple(n))
            indices += [base, base + 1, base + 2, base, base + 2, base + 3]
    return positions, normals, indices


def quaternion(euler_degrees):
    """The pieces' Euler angles (degrees, about the fixed axes z first, then x, then y) as the unit
    quaternion x, y, z, w of their own left-handed coordinates."""
    x, y, z = (math.radians(a) / 2 for a in euler_degrees)

    def mul(a, b):
        ax, ay, az, aw = a
        bx, by, bz, bw = b
        return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
                aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)
    qx, qy, qz = (math.sin(x), 0, 0, math.cos(x)), (0, math.sin(y), 0, math.cos(y)), (0, 0, math.sin(z), math.cos(z))
    return list(mul(qy, mul(qx, qz)))


def shape(piece):
    kind = piece.kind
    if korvane.is_floor(kind) or kind == korvane.PieceType["CorridorCeiling"] or kind == korvane.PieceType["RoomCeiling"]:
        return "slab", (1.0, 0.1, 1.0), (0.7, 0.7, 0.7, 1)
    if korvane.is_door(kind):
        return "door", (1.0, 1.0, 0.1), (0.9, 0.55, 0.15, 1)
    return "block", (1.0, 1.0, 1.0), (0.35, 0.4, 0.5, 1)


def write_gltf(pieces, path):
    meshes, nodes, binary, views, accessors, materials = {}, [], bytearray(), [], [], []
    for piece in pieces:
        name, size, colour = shape(piece)
        if name not in meshes:
            positions, normals, indices = box(size)
            attributes = {}
            for label, values, fmt in (("POSITION", positions, "3f"), ("NORMAL", normals, "3f")):
                offset = len(binary)
                for v in values:
                    binary += struct.pack("<" + fmt, *v)
                views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(binary) - offset})
                accessor = {"bufferView": len(views) - 1, "componentType": 5126, "count": len(values), "type": "VEC3"}
                if label == "POSITION":
                    accessor["min"] = [min(v[i] for v in values) for i in range(3)]
                    accessor["max"] = [max(v[i] for v in values) for i in range(3)]
                accessors.append(accessor)
                attributes[label] = len(accessors) - 1
            offset = len(binary)
            binary += struct.pack(f"<{len(indices)}H", *indices)
            views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(binary) - offset})
            accessors.append({"bufferView": len(views) - 1, "componentType": 5123, "count": len(indices),
                              "type": "SCALAR"})
            binary += b"\0" * (-len(binary) % 4)
            materials.append({"name": name, "pbrMetallicRoughness": {"baseColorFactor": list(colour),
                                                                       "metallicFactor": 0}})
            meshes[name] = {"name": name, "primitives": [{"attributes": attributes, "indices": len(accessors) - 1,
                                                          "material": len(materials) - 1}]}
        # The pieces' coordinates are left-handed (x right, y up, z forward), glTF's right-handed:
        # mirroring z maps one onto the other, and a rotation's quaternion becomes (-x, -y, z, w).
        qx, qy, qz, qw = quaternion(piece.rotation)
        px, py, pz = piece.position
        nodes.append({"name": piece.name, "mesh": list(meshes).index(name), "translation": [px, py, -pz],
                      "rotation": [-qx, -qy, qz, qw],
                      "extras": {"cellType": piece.cell_type, "storey": piece.storey, "grid": list(piece.grid)}})
    document = {
        "asset": {"version": "2.0", "generator": "korvane examples/python/pieces_to_gltf.py"},
        "scene": 0, "scenes": [{"nodes": list(range(len(nodes)))}], "nodes": nodes,
        "meshes": list(meshes.values()), "materials": materials, "accessors": accessors, "bufferViews": views,
        "buffers": [{"byteLength": len(binary),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(binary).decode()}],
    }
    pathlib.Path(path).write_text(json.dumps(document))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", type=pathlib.Path)
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    generator = korvane.Generator()
    dungeon = generator.generate(korvane.Settings.from_dict(SETTINGS))
    pieces = list(generator.build(dungeon))
    write_gltf(pieces, args.out / "pieces.gltf")
    dungeon.write_gltf(args.out / "dungeon.glb")
    for cell_type, n in sorted(collections.Counter(p.cell_type for p in pieces).items()):
        print(f"{n:5d} {cell_type}")
    print(f"wrote {args.out / 'pieces.gltf'} ({len(pieces)} pieces) and {args.out / 'dungeon.glb'}")


if __name__ == "__main__":
    main()
