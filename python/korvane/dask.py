"""korvane batch on a Dask cluster: the rows `korvane batch --format csv` prints, in seed order.

    from distributed import Client
    import korvane, korvane.dask
    client = Client("tcp://scheduler:8786")
    frame = korvane.dask.batch(korvane.Settings.from_file("study.json"), range(1, 100001), client)

The seeds are cut into tasks of seeds_per_task seeds; each task generates its seeds one after
another on a worker (korvane.batch_csv_rows) and Dask retries a task whose worker was lost. A seed
whose generation fails is a row with its error, worded as the batch words it; a task that still
fails after its retries gives each of its seeds a row with the task's error. docs/python.md says
how many seeds per task keep a cluster busy.
"""

import io
import math
import os

import korvane

# Tasks per worker thread when seeds_per_task is not given: enough that a slow task does not leave
# the other threads idle at the end, few enough that the scheduler's overhead per task stays small.
TASKS_PER_THREAD = 4


def _settings_of(settings):
    if isinstance(settings, korvane.Settings):
        return settings
    if isinstance(settings, dict):
        return korvane.Settings.from_dict(settings)
    if isinstance(settings, (str, os.PathLike)):
        return korvane.Settings.from_file(settings)
    raise TypeError(f"korvane.dask: settings must be korvane.Settings, a dict or a file path, "
                    f"not {type(settings).__name__}")


def _seeds_of(seeds):
    seeds = list(seeds)
    for seed in seeds:
        if not isinstance(seed, int) or isinstance(seed, bool) or not -2**31 <= seed < 2**31:
            raise ValueError(f"korvane.dask: a seed must be a 32-bit integer, found {seed!r}")
    return seeds


def _csv_cell(text):
    if not any(c in text for c in ',"\r\n'):
        return text
    return '"' + text.replace('"', '""') + '"'


def _task_failed_rows(seeds, metric_count, error):
    return [f"{seed}," + "," * metric_count + _csv_cell(error) + "\n" for seed in seeds]


def _rows(settings, seeds, metrics):
    # What one task runs on a worker.
    return korvane.batch_csv_rows(settings, seeds, metrics)


def default_seeds_per_task(seed_count, client):
    threads = sum(client.nthreads().values()) or 1
    return max(1, math.ceil(seed_count / (threads * TASKS_PER_THREAD)))


def batch_csv(settings, seeds, client, seeds_per_task=None, metrics=None, retries=3):
    """The text `korvane batch --format csv` prints for these seeds (header first), made on the
    client's cluster. metrics: names of docs/metrics.md, or ["all"]; the batch's five unless told."""
    settings = _settings_of(settings)
    seeds = _seeds_of(seeds)
    metrics = None if metrics is None else ([metrics] if isinstance(metrics, str) else list(metrics))
    # Refused settings or metric names refuse the batch before a task runs, as the tool does.
    header = korvane.batch_csv_header(metrics)
    settings.check()
    metric_count = header.count(",") - 1
    if seeds_per_task is None:
        seeds_per_task = default_seeds_per_task(len(seeds), client)
    if not isinstance(seeds_per_task, int) or seeds_per_task < 1:
        raise ValueError(f"korvane.dask: seeds_per_task must be a whole number of at least 1, found {seeds_per_task!r}")
    chunks = [seeds[i:i + seeds_per_task] for i in range(0, len(seeds), seeds_per_task)]
    scattered = client.scatter(settings, broadcast=True)
    futures = [client.submit(_rows, scattered, chunk, metrics, retries=retries, pure=False) for chunk in chunks]
    try:
        from distributed import wait
        wait(futures)
        lines = [header]
        for chunk, future in zip(chunks, futures):
            if future.status == "finished":
                lines += future.result()
            else:
                error = future.exception()
                lines += _task_failed_rows(chunk, metric_count,
                                           f"the task failed after {retries} retries: {type(error).__name__}: {error}")
        return "".join(lines)
    finally:
        client.cancel(futures)


def batch(settings, seeds, client, seeds_per_task=None, metrics=None, retries=3):
    """The rows of batch_csv as a pandas DataFrame, exactly as pandas reads the tool's CSV: seed,
    the metrics, and error (empty, NaN, for a seed that succeeded)."""
    import pandas
    return pandas.read_csv(io.StringIO(batch_csv(settings, seeds, client, seeds_per_task, metrics, retries)))
