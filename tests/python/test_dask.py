"""korvane.dask on a local cluster of two worker processes on the loopback: the DataFrame and the
text are those of korvane batch --format csv for the same settings and seeds, failed seeds
included, for any number of seeds per task, and with the same --where and --sweep; a refused where
or sweep refuses the batch before a task runs."""

import io
import threading
import time

import pandas
import pytest
from distributed import Client, LocalCluster

import korvane
import korvane.dask
from conftest import FAILING, STUDY, run_tool


@pytest.fixture(scope="module")
def client():
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                      dashboard_address=None) as cluster, Client(cluster) as client:
        yield client


def tool_csv(settings_file, settings, seeds, metrics=None, where=None, sweep=()):
    args = ["batch", settings_file(settings), "--seeds", seeds, "--format", "csv", "--jobs", "4"]
    args += ["--metrics", metrics] if metrics else []
    args += ["--where", where] if where else []
    for text in sweep:
        args += ["--sweep", text]
    return run_tool(*args, check=False)


def test_two_hundred_seeds_are_the_tools_rows(client, settings_file):
    expected = tool_csv(settings_file, STUDY, "1..200", "all")
    frame = korvane.dask.batch(korvane.Settings.from_dict(STUDY), range(1, 201), client, metrics="all")
    pandas.testing.assert_frame_equal(frame, pandas.read_csv(io.StringIO(expected)))
    assert list(frame["seed"]) == list(range(1, 201))
    assert list(frame.columns) == ["seed", *korvane.metric_names(), "error"]
    assert frame["error"].isna().all()
    assert korvane.dask.batch_csv(STUDY, range(1, 201), client, seeds_per_task=7, metrics=["all"]) == expected


@pytest.mark.parametrize("seeds_per_task", [1, 4, 30])
def test_failed_seeds_are_rows_with_the_batchs_error(client, settings_file, seeds_per_task):
    expected = tool_csv(settings_file, FAILING, "1..30")
    text = korvane.dask.batch_csv(FAILING, range(1, 31), client, seeds_per_task=seeds_per_task)
    assert text == expected
    frame = korvane.dask.batch(FAILING, range(1, 31), client, seeds_per_task=seeds_per_task)
    failed = frame[frame["error"].notna()]
    assert 0 < len(failed) < 30
    assert failed["error"].str.startswith("generation failed").all()
    assert failed["floors"].isna().all()


def test_a_task_whose_worker_died_runs_again(client, tmp_path):
    # The first run of the task ends its worker process; the task runs again on another.
    assert len(client.nthreads()) == 2
    marker = str(tmp_path / "died")
    settings = korvane.Settings.from_dict(STUDY)
    alone = korvane.dask.batch_csv(settings, range(1, 41), client, seeds_per_task=40)

    def die_once(settings, seeds, *rest):
        import os
        if not os.path.exists(marker):
            open(marker, "w").close()
            os._exit(1)
        return korvane.batch_csv_rows(settings, seeds, *rest)

    # The task function is replaced for this run only.
    original = korvane.dask._rows
    korvane.dask._rows = die_once
    try:
        assert korvane.dask.batch_csv(settings, range(1, 41), client, seeds_per_task=40) == alone
        assert (tmp_path / "died").exists()
    finally:
        korvane.dask._rows = original


def test_a_task_runs_again_on_a_worker_that_joined_after_the_batch_began(tmp_path):
    # The settings must reach the second worker although the only worker there was when the batch
    # began ends during its task.
    marker = tmp_path / "died"
    joined = tmp_path / "joined"

    def die_once_when_joined(settings, seeds, *rest):
        import os
        import time
        if not os.path.exists(marker):
            open(marker, "w").close()
            while not os.path.exists(joined):
                time.sleep(0.05)
            os._exit(1)
        return korvane.batch_csv_rows(settings, seeds, *rest)

    with LocalCluster(n_workers=1, threads_per_worker=1, processes=True, host="127.0.0.1",
                      dashboard_address=None) as cluster, Client(cluster) as client:
        def join_a_worker():
            while not marker.exists():
                time.sleep(0.05)
            cluster.scale(2)
            client.wait_for_workers(2)
            joined.touch()

        alone = korvane.batch_csv(STUDY, range(1, 11), sweep=["virtualMapGenerator.maxRooms=2..3"])
        original = korvane.dask._rows
        korvane.dask._rows = die_once_when_joined
        helper = threading.Thread(target=join_a_worker)
        helper.start()
        try:
            assert korvane.dask.batch_csv(STUDY, range(1, 11), client, seeds_per_task=10,
                                          sweep=["virtualMapGenerator.maxRooms=2..3"]) == alone
        finally:
            korvane.dask._rows = original
            helper.join()
        assert joined.exists()


def test_refused_input_refuses_the_batch(client):
    with pytest.raises(korvane.SettingsError) as refused:
        korvane.dask.batch({"generator": {"MapWidth": 0}, "virtualMapGenerator": {"kind": "BSP"}}, [1], client)
    assert refused.value.key == "generator.MapWidth"
    with pytest.raises(ValueError, match="noSuchMetric"):
        korvane.dask.batch(STUDY, [1], client, metrics=["rooms", "noSuchMetric"])
    with pytest.raises(ValueError, match="32-bit"):
        korvane.dask.batch(STUDY, [2**31], client)
    with pytest.raises(ValueError, match="seeds_per_task"):
        korvane.dask.batch(STUDY, [1], client, seeds_per_task=0)


DECIMALS = "virtualMapGenerator.minimumDistanceBetweenStartAndEnd=0..0.9:0.3"
SWEEPS = {
    "one sweep": (STUDY, None, ["virtualMapGenerator.maxRooms=1..4"], 3),
    "two sweeps, decimals inner": (STUDY, None, ["generator.MapWidth=10..14:2", DECIMALS], None),
    "where alone": (STUDY, "rooms>=2 and linearity<0.5", [], 7),
    "where and sweep, failed seeds kept": (FAILING, "floors > 6 or seed == 3", ["generator.MapWidth=2..3"], 4),
}


@pytest.mark.parametrize("settings, where, sweep, seeds_per_task", SWEEPS.values(), ids=SWEEPS.keys())
def test_sweeps_and_where_are_the_tools_rows(client, settings_file, settings, where, sweep, seeds_per_task):
    expected = tool_csv(settings_file, settings, "1..30", "rooms,floors,linearity", where, sweep)
    text = korvane.dask.batch_csv(settings, range(1, 31), client, seeds_per_task=seeds_per_task,
                                  metrics="rooms,floors,linearity", where=where, sweep=sweep)
    assert text == expected
    # The counterpart in this process gives the same text.
    assert korvane.batch_csv(settings, range(1, 31), "rooms,floors,linearity", where, sweep) == expected
    frame = korvane.dask.batch(settings, range(1, 31), client, metrics=["rooms", "floors", "linearity"],
                               where=where, sweep=sweep)
    pandas.testing.assert_frame_equal(frame, pandas.read_csv(io.StringIO(expected)))
    assert list(frame.columns) == [text.split("=")[0] for text in sweep] + ["seed", "rooms", "floors", "linearity",
                                                                          "error"]


REFUSED = {
    "a where naming no metric": ({"where": "roms>3"}, ValueError,
                                 '--where: unknown metric "roms" at character 1 in "roms>3"'),
    "a where cut short": ({"where": "rooms>=5 and"}, ValueError,
                          '--where: expected a metric or a number, found the end at character 13 in "rooms>=5 and"'),
    "a sweep without its range": ({"sweep": ["virtualMapGenerator.maxRooms=4"]}, ValueError,
                                  '--sweep: expected KEY=A..B or KEY=A..B:STEP, found '
                                  '"virtualMapGenerator.maxRooms=4"'),
    "a sweep to a refused value": ({"sweep": ["generator.MapWidth=0..4"]}, korvane.SettingsError, "generator.MapWidth"),
}


@pytest.mark.parametrize("refused, error, message", REFUSED.values(), ids=REFUSED.keys())
def test_refused_sweeps_and_where_refuse_the_batch_before_a_task_runs(client, tmp_path, refused, error, message):
    marker = tmp_path / "ran"

    def mark(*task):
        open(marker, "w").close()
        return korvane.batch_csv_rows(*task)

    original = korvane.dask._rows
    korvane.dask._rows = mark
    try:
        with pytest.raises(error) as raised:
            korvane.dask.batch_csv(STUDY, range(1, 5), client, seeds_per_task=1, **refused)
        assert message in str(raised.value)
        assert not marker.exists()
        # The batch runs once the text is right, so the marker would have shown a task.
        korvane.dask.batch_csv(STUDY, range(1, 3), client)
        assert marker.exists()
    finally:
        korvane.dask._rows = original
