"""korvane batch from Python: the text `korvane batch --format csv` prints, with its --metrics,
--where and --sweep, made in this process (batch_csv) or on a Dask cluster (korvane.dask).

    korvane.batch_csv("study.json", range(1, 101), metrics="rooms,linearity",
                      where="rooms>=5 and linearity<0.4", sweep=["virtualMapGenerator.maxRooms=1..5"])

plan() refuses what the tool refuses before any seed runs, in the tool's words and order: the
metrics, the where, the sweeps, then the settings (with sweeps, those at the first value of every
key and at each key's last value), then a product of sweeps past 2^40 points. Its points are the
sweep's values in the tool's order, the first sweep outermost, each with its settings; the rows of
a point run seed by seed.
"""

import json
import os

from ._korvane import MetricFilter, Settings, Sweep, batch_csv_failed_rows, batch_csv_header, batch_csv_rows


def settings_of(settings):
    """korvane.Settings of settings given as korvane.Settings, a dict or a file path."""
    if isinstance(settings, Settings):
        return settings
    if isinstance(settings, dict):
        return Settings.from_dict(settings)
    if isinstance(settings, (str, os.PathLike)):
        return Settings.from_file(settings)
    raise TypeError(f"korvane: settings must be korvane.Settings, a dict or a file path, "
                    f"not {type(settings).__name__}")


def seeds_of(seeds):
    """The seeds as a list; ValueError for one that is not a 32-bit integer."""
    seeds = list(seeds)
    for seed in seeds:
        if not isinstance(seed, int) or isinstance(seed, bool) or not -2**31 <= seed < 2**31:
            raise ValueError(f"korvane: a seed must be a 32-bit integer, found {seed!r}")
    return seeds


def metrics_of(metrics):
    """The metric names as the module takes them: "a,b,c" or "all" as --metrics reads it, or a list."""
    if metrics is None or metrics == "":
        return None
    if isinstance(metrics, str):
        return metrics
    return list(metrics)


def _settings_text(given, settings):
    # What a sweep sets its values in: the file's own text when a file is given, as the tool does.
    if isinstance(given, (str, os.PathLike)):
        with open(given, encoding="utf-8") as file:
            return file.read()
    if isinstance(given, dict):
        return json.dumps(given)
    return settings.to_json()


class Point:
    """One point of the sweep: its values, and its settings or the error its rows show."""

    def __init__(self, values, settings, error=None):
        self.values, self.settings, self.error = values, settings, error


class BatchPlan:
    """A batch to run: its CSV header, metrics, filter and the sweep's points."""

    def __init__(self, metrics, where, settings, sweep, text):
        self.header = batch_csv_header(metrics, sweep.keys)
        self.metrics, self.where = metrics, where
        self._settings, self._sweep, self._text = settings, sweep, text
        self.point_count = 1

    def _point_settings(self, at):
        swept = self._sweep.apply(self._text, self._settings.source, at)
        settings = Settings.from_json(swept, self._settings.source, self._settings.max_floor_positions)
        settings.check()
        return settings

    def check(self):
        """Refuses the settings as the tool does before its first seed, then a product past 2^40."""
        if not self._sweep.keys:
            self._settings.check()
            return
        for at in self._sweep.checked_points():
            self._point_settings(at)
        self.point_count = self._sweep.point_count

    def points(self):
        """Every point in the tool's order (one, without sweeps)."""
        if not self._sweep.keys:
            yield Point([], self._settings)
            return
        for index in range(self.point_count):
            at = self._sweep.point(index)
            values = self._sweep.values(at)
            try:
                yield Point(values, self._point_settings(at))
            except Exception as error:  # the tool's worker gives any error its rows, so do we
                yield Point(values, None, str(error))


def _sweep_texts(sweep):
    if not sweep:
        return []
    texts = [sweep] if isinstance(sweep, str) else list(sweep)
    for text in texts:
        if not isinstance(text, str):
            raise TypeError(f"a sweep must be a str such as \"generator.MapWidth=8..16:4\", not {type(text).__name__}")
    return texts


def plan(settings, metrics=None, where=None, sweep=None):
    """The batch of these settings, metrics ("all", "a,b" or a list), where (an expression of
    docs/metrics.md's names and seed) and sweep (KEY=A..B[:STEP] texts), refused as the tool refuses it."""
    metrics = metrics_of(metrics)
    # Unknown metric names refuse the batch first, as --metrics does.
    batch_csv_header(metrics)
    if where and not isinstance(where, str):
        raise TypeError(f"where must be a str, not {type(where).__name__}")
    parsed_where = MetricFilter(where) if where else None
    swept = Sweep(_sweep_texts(sweep))
    checked = settings_of(settings)
    batch = BatchPlan(metrics, parsed_where, checked, swept,
                      _settings_text(settings, checked) if swept.keys else None)
    batch.check()
    return batch


def batch_csv(settings, seeds, metrics=None, where=None, sweep=None):
    """The text `korvane batch --format csv` prints for these seeds (header first), made in this
    process on one generator: every point of the sweep, each with all the seeds, and only the rows
    that pass where (a failed seed's row always)."""
    seeds = seeds_of(seeds)
    batch = plan(settings, metrics, where, sweep)
    lines = [batch.header]
    for point in batch.points():
        if point.settings is None:
            lines += batch_csv_failed_rows(seeds, point.error, batch.metrics, point.values)
        else:
            lines += batch_csv_rows(point.settings, seeds, batch.metrics, point.values, batch.where)
    return "".join(lines)
