"""The expressive range of a sweep of one setting: for every value of virtualMapGenerator.maxRooms
the same seeds are generated, and the spread of two metrics (docs/metrics.md) is drawn per value.

    python3 sweep_expressive_range.py OUT_DIR [--seeds 200] [--scheduler tcp://host:8786]

Writes OUT_DIR/sweep.csv, the text of
    korvane batch study.json --seeds 1..N --sweep virtualMapGenerator.maxRooms=2..8:2 --format csv \
        --metrics rooms,linearity,roomAreaShare,deadEnds
and OUT_DIR/range.png. With --scheduler the seeds run on that Dask cluster (korvane.dask); without,
in this process (korvane.batch_csv).
"""

import argparse
import io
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
SWEEP = f"{KEY}=2..8:2"
_AXIS = korvane.Sweep([SWEEP])
VALUES = [_AXIS.values(_AXIS.point(i))[0] for i in range(_AXIS.point_count)]
METRICS = ["rooms", "linearity", "roomAreaShare", "deadEnds"]
X, Y = "linearity", "roomAreaShare"


def sweep(seeds, client):
    """The sweep's CSV: the key's value first on every row, as korvane batch --sweep prints it."""
    if client is not None:
        return korvane.dask.batch_csv(STUDY, seeds, client, metrics=METRICS, sweep=[SWEEP])
    return korvane.batch_csv(STUDY, seeds, metrics=METRICS, sweep=[SWEEP])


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
