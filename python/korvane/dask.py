"""korvane batch on a Dask cluster: the rows `korvane batch --format csv` prints, in the tool's order,
with its --metrics, --where and --sweep.

    from distributed import Client
    import korvane, korvane.dask
    client = Client("tcp://scheduler:8786")
    frame = korvane.dask.batch(korvane.Settings.from_file("study.json"), range(1, 100001), client,
                               where="rooms>=5", sweep=["virtualMapGenerator.maxRooms=2..8:2"])

The seeds of each point of the sweep are cut into tasks of seeds_per_task seeds; each task generates
its seeds one after another on a worker (korvane.batch_csv_rows) and Dask retries a task whose
worker was lost. A seed whose generation fails is a row with its error, worded as the batch words it;
a task that still fails after its retries gives each of its seeds a row with the task's error.
Everything the tool refuses is refused here before a task runs (korvane.batch.plan). docs/python.md
says how many seeds per task keep a cluster busy.
"""

import io
import math

import korvane
from korvane import batch as _batch

# Tasks per worker thread when seeds_per_task is not given: enough that a slow task does not leave
# the other threads idle at the end, few enough that the scheduler's overhead per task stays small.
TASKS_PER_THREAD = 4


def _rows(settings, seeds, metrics, sweep_values, where):
    # What one task runs on a worker.
    return korvane.batch_csv_rows(settings, seeds, metrics, sweep_values, where)


def default_seeds_per_task(seed_count, client):
    threads = sum(client.nthreads().values()) or 1
    return max(1, math.ceil(seed_count / (threads * TASKS_PER_THREAD)))


def batch_csv(settings, seeds, client, seeds_per_task=None, metrics=None, retries=3, where=None, sweep=None):
    """The text `korvane batch --format csv` prints for these seeds (header first), made on the
    client's cluster. metrics: names of docs/metrics.md, "a,b", or "all"; the batch's five unless
    told. where: an expression such as "rooms>=5 and linearity<0.4" (--where). sweep: KEY=A..B[:STEP]
    texts, every point with all the seeds, the first sweep outermost (--sweep)."""
    seeds = _batch.seeds_of(seeds)
    plan = _batch.plan(settings, metrics, where, sweep)
    points = list(plan.points())
    if seeds_per_task is None:
        seeds_per_task = min(max(1, len(seeds)), default_seeds_per_task(len(seeds) * len(points), client))
    if not isinstance(seeds_per_task, int) or seeds_per_task < 1:
        raise ValueError(f"korvane.dask: seeds_per_task must be a whole number of at least 1, found {seeds_per_task!r}")
    chunks = [seeds[i:i + seeds_per_task] for i in range(0, len(seeds), seeds_per_task)]
    # Per point, its chunks' futures, or None for a point whose settings were refused. The settings
    # (a small JSON when pickled) travel inside each task rather than scattered: a scattered value
    # that only a lost worker held would cancel every task that reads it instead of running it again.
    futures = [[client.submit(_rows, point.settings, chunk, plan.metrics, point.values, plan.where,
                              retries=retries, pure=False) for chunk in chunks]
               if point.settings is not None else None for point in points]
    submitted = [f for point_futures in futures if point_futures for f in point_futures]
    try:
        from distributed import wait
        wait(submitted)
        lines = [plan.header]
        for point, point_futures in zip(points, futures):
            if point_futures is None:
                lines += korvane.batch_csv_failed_rows(seeds, point.error, plan.metrics, point.values)
                continue
            for chunk, future in zip(chunks, point_futures):
                if future.status == "finished":
                    lines += future.result()
                else:
                    error = future.exception()
                    lines += korvane.batch_csv_failed_rows(
                        chunk, f"the task failed after {retries} retries: {type(error).__name__}: {error}",
                        plan.metrics, point.values)
        return "".join(lines)
    finally:
        client.cancel(submitted)


def batch(settings, seeds, client, seeds_per_task=None, metrics=None, retries=3, where=None, sweep=None):
    """The rows of batch_csv as a pandas DataFrame, exactly as pandas reads the tool's CSV: the swept
    keys, seed, the metrics, and error (empty, NaN, for a seed that succeeded)."""
    import pandas
    return pandas.read_csv(io.StringIO(
        batch_csv(settings, seeds, client, seeds_per_task, metrics, retries, where, sweep)))
