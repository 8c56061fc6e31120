"""A number in a batch's where or sweep, read as the tool reads it (std::from_chars): an optional
minus, digits with at most one point, an optional exponent; no plus sign, spaces or underscores. A
number that overflows a double, or that is not 0 but rounds to 0, is refused."""

import math
import re

_NUMBER = re.compile(r"-?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][-+]?[0-9]+)?")


def read(text):
    """The value of text, or None when the tool's reader refuses it."""
    if not _NUMBER.fullmatch(text):
        return None
    value = float(text)
    if not math.isfinite(value):
        return None
    if value == 0 and any(c in "123456789" for c in re.split("[eE]", text)[0]):
        return None
    return value
