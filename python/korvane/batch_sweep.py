"""A batch's sweep, as korvane batch --sweep reads it: KEY=A..B[:STEP] gives one settings value per
step from A to B (both included when B is on a step), STEP 1 unless given. KEY is a dotted settings
key as the settings reader's messages name it ("generator.MapWidth"). Values are whole numbers when
A, B and STEP all are, decimals otherwise. Several sweeps run their cartesian product, the first
sweep outermost. A refused text gets the tool's message.
"""

import json
import math

from . import batch_number
from ._korvane import SettingsError

# More points than this in one sweep is no study one runs; refused as the tool refuses it.
MAX_SWEEP_VALUES = 2**31
# The product of all sweeps' values past which the tool refuses the batch.
MAX_POINTS = 2**40
# Most bytes of a key that a settings message shows.
MAX_QUOTED_BYTES = 200



def _number(text):
    """(value, whole) of a number the tool reads, or None."""
    value = batch_number.read(text)
    return None if value is None else (value, not any(c in text for c in ".eE"))


def _quoted(text):
    # A key as the settings reader's messages quote it: JSON-escaped, a long one cut.
    data = text.encode("utf-8", errors="surrogateescape")
    if len(data) <= MAX_QUOTED_BYTES:
        return json.dumps(text, ensure_ascii=False)
    cut = data[:MAX_QUOTED_BYTES].decode("utf-8", errors="replace")
    return json.dumps(cut, ensure_ascii=False) + f"... ({len(data)} bytes in all)"


def _refused(source, key, problem):
    error = SettingsError(f"{source}: key {_quoted(key)}: {problem}")
    error.key, error.source = key, source
    return error


def _rounded(value):
    # Halves away from 0, as the tool rounds its whole values.
    return int(math.floor(value + 0.5)) if value >= 0 else -int(math.floor(-value + 0.5))


class SweepAxis:
    """One swept key: its count values from start by step."""

    def __init__(self, key, path, start, step, count, whole):
        self.key, self.path, self.start, self.step, self.count, self.whole = key, path, start, step, count, whole

    def value_at(self, i):
        value = self.start + float(i) * self.step
        return _rounded(value) if self.whole else value

    def values(self):
        return [self.value_at(i) for i in range(self.count)]

    def __repr__(self):
        return f"korvane.batch_sweep.SweepAxis({self.key!r}, {self.count} values)"


def parse(text):
    """The axis of KEY=A..B[:STEP]; ValueError with korvane batch --sweep's message otherwise."""
    if not isinstance(text, str):
        raise TypeError(f"a sweep must be a str such as \"generator.MapWidth=8..16:4\", not {type(text).__name__}")

    def fail(why):
        raise ValueError(f'--sweep: {why}, found "{text}"')

    equals = text.find("=")
    if equals <= 0:
        fail("expected KEY=A..B or KEY=A..B:STEP")
    key = text[:equals]
    path = key.split(".")
    if any(part == "" for part in path):
        fail("KEY must be a dotted settings key such as generator.MapWidth")
    span = text[equals + 1:]
    dots = span.find("..")
    if dots < 0:
        fail("expected KEY=A..B or KEY=A..B:STEP")
    colon = span.find(":", dots + 2)
    a = _number(span[:dots])
    b = _number(span[dots + 2:] if colon < 0 else span[dots + 2:colon])
    step = (1.0, True) if colon < 0 else _number(span[colon + 1:])
    if a is None or b is None or step is None:
        fail("A, B and STEP must be numbers")
    if a[0] > b[0]:
        fail("A must not be greater than B")
    if not step[0] > 0:
        fail("STEP must be greater than 0")
    # A hair of tolerance so that 0..1:0.1 ends at 1 despite the decimals' rounding.
    steps = math.floor((b[0] - a[0]) / step[0] + 1e-9)
    if steps + 1 > MAX_SWEEP_VALUES:
        fail(f"more than {MAX_SWEEP_VALUES} values")
    return SweepAxis(key, path, a[0], step[0], int(steps) + 1, a[1] and b[1] and step[1])


def parse_all(texts):
    """The axes of several sweeps, refused as the tool refuses them (a key swept twice included)."""
    if isinstance(texts, str):
        texts = [texts]
    axes = []
    for text in texts:
        axis = parse(text)
        if any(other.key == axis.key for other in axes):
            raise ValueError(f"--sweep: {axis.key} is swept twice")
        axes.append(axis)
    return axes


def point_count(axes):
    """How many points the sweeps' product has; ValueError past what the tool runs."""
    points = 1
    for axis in axes:
        if points > MAX_POINTS // axis.count:
            raise ValueError("--sweep: the sweeps' product of values is larger than 2^40")
        points *= axis.count
    return points


def point(axes, index):
    """The index of each axis' value at one point of the product, the last axis fastest."""
    at = [0] * len(axes)
    for k in reversed(range(len(axes))):
        at[k] = index % axes[k].count
        index //= axes[k].count
    return at


def swept_json(text, source, axes, at):
    """The settings JSON text with each axis' value at its index set, sections made as needed.
    Text that is no JSON object is left for the settings reader to refuse in its own words."""
    try:
        settings = json.loads(text)
    except ValueError:
        return text
    if not isinstance(settings, dict):
        return text
    for axis, i in zip(axes, at):
        place = settings
        section = ""
        for part in axis.path[:-1]:
            section += ("." if section else "") + part
            place = place.setdefault(part, {})
            if not isinstance(place, dict):
                raise _refused(source, section, f"is not a section, so --sweep {axis.key} cannot set it")
        place[axis.path[-1]] = axis.value_at(i)
    return json.dumps(settings)
