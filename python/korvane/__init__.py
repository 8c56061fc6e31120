"""Korvane from Python: settings, generators, dungeons and their metrics.

    import korvane
    settings = korvane.Settings.from_file("dungeon.json")
    dungeon = korvane.Generator().generate(settings)
    dungeon.metrics()["linearity"], dungeon.storeys[0].cell_types.shape
"""

from ._korvane import (  # noqa: F401
    Dungeon,
    Generator,
    GenerationError,
    Settings,
    SettingsError,
    Storey,
    metric_names,
)
