"""Seeds per second of one batch from Python against the tool, measured in one run:
`korvane batch --format csv` (one job, and as many jobs as Dask workers below), the module in this
process (batch_csv_rows, one thread and four), and korvane.dask on a LocalCluster of 1, 2 and 4
worker processes (one thread each, loopback, started before the clock runs), on 4 workers also
with tasks of 1, 10, 50 and a quarter of the seeds. Every Python form's
text is checked to be the tool's before it is timed. Prints seeds per second and the ratio to the
tool with one job.

    PYTHONPATH=build/release/python/package python3 python/bench/batch_throughput.py \\
        build/release/apps/korvane/korvane [--seeds 2000] [--size 24x18]
"""

import argparse
import concurrent.futures
import json
import subprocess
import sys
import tempfile
import time

import korvane
import korvane.dask


def study(width, height):
    return {"generator": {"MapWidth": width, "MapHeight": height},
            "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": True, "createRooms": True,
                                    "minRooms": 1, "maxRooms": 5, "maxRoomWidth": 3, "maxRoomHeight": 3}}


def timed(run, repeats=3):
    best, result = float("inf"), None
    for _ in range(repeats):
        start = time.perf_counter()
        result = run()
        best = min(best, time.perf_counter() - start)
    return best, result


def on_threads(settings, seeds, threads):
    parts = [seeds[k::threads] for k in range(threads)]
    with concurrent.futures.ThreadPoolExecutor(threads) as pool:
        done = list(pool.map(lambda part: korvane.batch_csv_rows(settings, part, ["all"]), parts))
    by_seed = {int(r.split(",", 1)[0]): r for rows in done for r in rows}
    return korvane.batch_csv_header(["all"]) + "".join(by_seed[s] for s in seeds)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("korvane")
    parser.add_argument("--seeds", type=int, default=2000)
    parser.add_argument("--size", default="24x18")
    args = parser.parse_args()
    width, height = map(int, args.size.split("x"))
    seeds = list(range(1, args.seeds + 1))
    settings = korvane.Settings.from_dict(study(width, height))
    figures = []
    with tempfile.NamedTemporaryFile("w", suffix=".json") as file:
        json.dump(study(width, height), file)
        file.flush()

        def tool(jobs):
            return subprocess.run([args.korvane, "batch", file.name, "--seeds", f"1..{args.seeds}", "--format", "csv",
                                   "--metrics", "all", "--jobs", str(jobs)], check=True, capture_output=True,
                                  text=True).stdout

        seconds, expected = timed(lambda: tool(1))
        figures.append(("korvane batch --jobs 1", seconds))
        for jobs in (2, 4):
            seconds, text = timed(lambda: tool(jobs))
            assert text == expected
            figures.append((f"korvane batch --jobs {jobs}", seconds))
    for threads in (1, 4):
        seconds, text = timed(lambda: on_threads(settings, seeds, threads))
        assert text == expected
        figures.append((f"module, {threads} thread{'s' if threads > 1 else ''}", seconds))
    from distributed import Client, LocalCluster
    for workers in (1, 2, 4):
        with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, host="127.0.0.1",
                          dashboard_address=None) as cluster, Client(cluster) as client:
            korvane.dask.batch_csv(settings, seeds[:workers * 4], client, metrics=["all"])  # warm the workers
            seconds, text = timed(lambda: korvane.dask.batch_csv(settings, seeds, client, metrics=["all"]))
            assert text == expected
            figures.append((f"korvane.dask, {workers} worker{'s' if workers > 1 else ''}", seconds))
            if workers == 4:
                # How the size of a task matters: from one seed a task to one task a worker.
                for per_task in (1, 10, 50, args.seeds // 4):
                    seconds, text = timed(lambda: korvane.dask.batch_csv(settings, seeds, client, metrics=["all"],
                                                                         seeds_per_task=per_task))
                    assert text == expected
                    figures.append((f"korvane.dask, 4 workers, {per_task}/task", seconds))
    baseline = figures[0][1]
    print(f"{args.seeds} seeds of {width}x{height}, best of 3 runs each, on {sys.platform}")
    print(f"{'':32s} {'seeds/s':>10s} {'ratio':>7s}")
    for name, seconds in figures:
        print(f"{name:32s} {args.seeds / seconds:10.0f} {baseline / seconds:7.2f}")


if __name__ == "__main__":
    main()
