"""The expressive range of a sweep of one setting: for every value of virtualMapGenerator.maxRooms
the same seeds are generated, and the spread of two metrics (docs/metrics.md) is drawn per value.

    python3 sweep_expressive_range.py OUT_DIR [--seeds 200] [--scheduler tcp://host:8786]

Writes OUT_DIR/sweep.csv, the text of
    korvane batch study.json --seeds 1..N --sweep virtualMapGenerator.maxRooms=2..8:2 --format csv \
        --metrics rooms,linearity,roomAreaShare,deadEnds
and OUT_DIR/range.png. With --scheduler the seeds run on that Dask cluster (korvane.dask); without,
on this machine's threads, one generator per thread.
"""

import argparse
import concurrent.futures
import io
import os
import pathlib

import matplotlib
import pandas

import korvane
import korvane.dask

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (after choosing the backend)

STUDY = {
    "generator": {"MapWidth": 16, "MapHeight": 12},
    "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": True, "createRooms": True,
                            "minRooms": 1, "maxRoomWidth": 3, "maxRoomHeight": 3},
}
KEY = "virtualMapGenerator.maxRooms"
VALUES = [2, 4, 6, 8]
METRICS = ["rooms", "linearity", "roomAreaShare", "deadEnds"]
X, Y = "linearity", "roomAreaShare"


def rows_on_threads(settings, seeds):
    # One task per thread, each with its own generator (batch_csv_rows makes one).
    threads = os.cpu_count() or 1
    parts = [seeds[k::threads] for k in range(threads)]
    with concurrent.futures.ThreadPoolExecutor(threads) as pool:
        done = list(pool.map(lambda part: korvane.batch_csv_rows(settings, part, METRICS), parts))
    by_seed = {int(row.split(",", 1)[0]): row for rows in done for row in rows}
    return korvane.batch_csv_header(METRICS) + "".join(by_seed[s] for s in seeds)


def sweep(seeds, client):
    """The sweep's CSV: the key's value first on every row, as korvane batch --sweep prints it."""
    section, field = KEY.split(".")
    lines = [KEY + "," + korvane.batch_csv_header(METRICS)]
    for value in VALUES:
        d = {name: dict(fields) for name, fields in STUDY.items()}
        d[section][field] = value
        settings = korvane.Settings.from_dict(d)
        if client is not None:
            text = korvane.dask.batch_csv(settings, seeds, client, metrics=METRICS)
        else:
            text = rows_on_threads(settings, seeds)
        lines += [f"{value},{row}" for row in text.splitlines(keepends=True)[1:]]
    return "".join(lines)


def plot(frame, path):
    figure, axes = plt.subplots(1, len(VALUES), figsize=(4 * len(VALUES), 4), sharex=True, sharey=True)
    ok = frame[frame["error"].isna()]
    for axis, value in zip(axes, VALUES):
        part = ok[ok[KEY] == value]
        axis.hist2d(part[X], part[Y], bins=20, range=[[0, 1], [0, ok[Y].max() or 1]], cmin=1, cmap="viridis")
        axis.set_title(f"maxRooms = {value} ({len(part)} seeds)")
        axis.set_xlabel(X)
    axes[0].set_ylabel(Y)
    figure.suptitle(f"Expressive range of the digging generator over {KEY}")
    figure.tight_layout()
    figure.savefig(path, dpi=80)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", type=pathlib.Path)
    parser.add_argument("--seeds", type=int, default=200)
    parser.add_argument("--scheduler", help="a Dask scheduler's address, such as tcp://127.0.0.1:8786")
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    client = None
    if args.scheduler:
        from distributed import Client
        client = Client(args.scheduler)
    text = sweep(list(range(1, args.seeds + 1)), client)
    (args.out / "sweep.csv").write_text(text)
    frame = pandas.read_csv(io.StringIO(text))
    plot(frame, args.out / "range.png")
    means = frame.groupby(KEY)[METRICS].mean()
    print(means.to_string())
    print(f"wrote {args.out / 'sweep.csv'} ({len(frame)} rows) and {args.out / 'range.png'}")


if __name__ == "__main__":
    main()
