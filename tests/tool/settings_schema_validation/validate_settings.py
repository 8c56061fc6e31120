#!/usr/bin/env python3
"""validate_settings.py KORVANE SOURCE_DIR

Checks docs/settings.schema.json with a real JSON Schema validator (python3-jsonschema):
- it is a valid draft 2020-12 schema and it is what "korvane schema --json-schema" prints;
- every settings file under tests/data and examples/, every settings example among the JSON
  blocks of docs/*.md and README.md and every settings file "korvane assets export" writes is
  valid against it;
- files the tool refuses for a reason a schema can state are invalid against it, and the tool
  does refuse them (exit status 2), so the schema is no looser there than the tool.
Exits 1 naming each file or case that fails.
"""
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

import jsonschema

SECTIONS = {"generator", "virtualMapGenerator", "interpreter", "physicalMap"}


def json_blocks(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for number, block in enumerate(re.findall(r"^```json[ \t]*\n(.*?)^```", text, re.S | re.M), 1):
        yield f"{os.path.relpath(path)} block {number}", block


def settings_examples(source):
    for path in sorted(glob.glob(os.path.join(source, "tests", "data", "**", "*settings*.json"), recursive=True)):
        with open(path, encoding="utf-8") as f:
            yield os.path.relpath(path, source), json.load(f)
    for path in sorted(glob.glob(os.path.join(source, "examples", "**", "*.json"), recursive=True)):
        with open(path, encoding="utf-8") as f:
            yield os.path.relpath(path, source), json.load(f)
    docs = sorted(glob.glob(os.path.join(source, "docs", "*.md"))) + [os.path.join(source, "README.md")]
    for path in docs:
        for name, block in json_blocks(path):
            try:
                value = json.loads(block)
            except json.JSONDecodeError:
                continue  # a fragment of a larger object, not a file
            if isinstance(value, dict) and SECTIONS & value.keys():
                yield name, value


# Settings the tool refuses, each for a reason the schema states.
REFUSED = {
    "unknown top-level key": {"generatr": {}},
    "unknown field": {"generator": {"MapWidht": 4}},
    "wrong type": {"generator": {"MapWidth": "4"}},
    "integer out of range": {"generator": {"MapWidth": 0}},
    "integer beyond 32 bits": {"generator": {"seed": 99999999999}},
    "float beyond single precision": {"virtualMapGenerator": {"kind": "BSP", "splitRange": 1e39}},
    "unknown enumerator": {"generator": {"mapDimensionsType": "FOUR_DEE"}},
    "missing kind": {"interpreter": {"drawRocks": True}},
    "unknown kind": {"physicalMap": {"kind": "Meshes4D"}},
    "field of another kind": {"physicalMap": {"kind": "Sprites3D", "manualTileSizes": True}},
    "variation record with an unknown key": {
        "physicalMap": {"kind": "Meshes3D", "rockVariations": [{"choice": None, "weigth": 1}]}},
    "variation list that is no list": {"physicalMap": {"kind": "Meshes3D", "rockVariations": {"choice": None}}},
    "asset that is no text": {"physicalMap": {"kind": "Meshes3D", "exitTemplate": 3}},
    "assets that is no text": {"assets": ["a.json"]},
}


def main():
    korvane, source = sys.argv[1], sys.argv[2]
    with open(os.path.join(source, "docs", "settings.schema.json"), encoding="utf-8") as f:
        committed = f.read()
    schema = json.loads(committed)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    failures = []
    printed = subprocess.run([korvane, "schema", "--json-schema"], capture_output=True, text=True, check=True)
    if printed.stdout != committed:
        failures.append("docs/settings.schema.json is not what korvane schema --json-schema prints; regenerate "
                        "it with: korvane schema --json-schema > docs/settings.schema.json")

    checked = 0
    with tempfile.TemporaryDirectory() as exported:
        # The settings files "korvane assets export" writes for users to start from.
        subprocess.run([korvane, "assets", "export", exported], capture_output=True, check=True)
        written = []
        for path in sorted(glob.glob(os.path.join(exported, "*.settings.json"))):
            with open(path, encoding="utf-8") as f:
                written.append((f"exported {os.path.basename(path)}", json.load(f)))
    for name, settings in list(settings_examples(source)) + written:
        checked += 1
        errors = sorted(validator.iter_errors(settings), key=lambda e: list(e.absolute_path))
        for error in errors[:3]:
            failures.append(f"{name}: {'/'.join(map(str, error.absolute_path))}: {error.message[:200]}")
    if checked < 10:
        failures.append(f"only {checked} settings examples were found")

    with tempfile.TemporaryDirectory() as work:
        for case, settings in REFUSED.items():
            if validator.is_valid(settings):
                failures.append(f"the schema accepts a file with {case}: {json.dumps(settings)}")
            path = os.path.join(work, "refused.json")
            with open(path, "w", encoding="utf-8") as f:
                json.dump(settings, f)
            status = subprocess.run([korvane, "generate", path], capture_output=True).returncode
            if status != 2:
                failures.append(f"the tool gives exit status {status}, not 2, for a file with {case}")

    print(f"{checked} settings examples valid, {len(REFUSED)} refused files invalid")
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
