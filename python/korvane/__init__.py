"""Korvane from Python: settings, generators, dungeons, their pieces, writers and metrics.

    import korvane
    settings = korvane.Settings.from_file("dungeon.json")
    dungeon = korvane.Generator().generate(settings)
    dungeon.metrics()["linearity"], dungeon.storeys[0].cell_types.shape

docs/python.md is the guide; korvane.batch_csv runs a batch in this process, korvane.dask on a
Dask cluster.
"""

from ._korvane import (  # noqa: F401
    Build,
    Dungeon,
    GenerationError,
    Generator,
    LogLine,
    MetricFilter,
    Orientation,
    OutputError,
    Piece,
    PieceType,
    Room,
    Settings,
    SettingsError,
    Storey,
    Sweep,
    __version__,
    batch_csv_failed_rows,
    batch_csv_header,
    batch_csv_rows,
    default_metric_names,
    is_door,
    is_floor,
    is_walkable,
    is_wall,
    metric_names,
)
from .batch import batch_csv  # noqa: E402,F401  (after the module it stands on)
