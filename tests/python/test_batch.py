"""korvane.batch_csv in this process: the text of korvane batch --format csv with the same --metrics,
--where and --sweep, byte for byte, and the tool's refusals in the tool's words."""

import re
import subprocess

import pytest

import korvane
from conftest import FAILING, KORVANE, STUDY, run_tool

DECIMALS = "virtualMapGenerator.minimumDistanceBetweenStartAndEnd=0..0.9:0.3"


def tool_csv(settings_file, settings, seeds, metrics=None, where=None, sweep=()):
    args = ["batch", settings_file(settings), "--seeds", seeds, "--format", "csv", "--jobs", "4"]
    if metrics:
        args += ["--metrics", metrics]
    if where:
        args += ["--where", where]
    for text in sweep:
        args += ["--sweep", text]
    return run_tool(*args, check=False)


def tool_refusal(settings_file, settings, *args):
    """The tool's message for a refused batch, without its "korvane: " and its pointer to --help."""
    done = subprocess.run([KORVANE, "batch", str(settings_file(settings)), "--seeds", "1..2", *args],
                          capture_output=True, text=True, errors="replace")
    assert done.returncode != 0 and done.stdout == ""
    message = done.stderr.strip().split("\n")[-1]
    message = re.sub(r"^korvane: ", "", message)
    return re.sub(r' \(see "korvane batch --help"\)$', "", message)


BATCHES = {
    "one sweep": (STUDY, "1..6", "rooms,linearity", None, ["virtualMapGenerator.maxRooms=1..4"]),
    "two sweeps, decimals inner": (STUDY, "3..5", None, None, ["generator.MapWidth=10..14:2", DECIMALS]),
    "where alone": (STUDY, "1..40", "all", "rooms>=2 and linearity<0.5", []),
    "where on the seed and a lone value": (STUDY, "1..30", None, "not (seed>10 and seed<=20) and deadEnds", []),
    "where and sweep": (STUDY, "1..12", "rooms", "rooms >= 3 or (linearity != 0)",
                        ["virtualMapGenerator.maxRooms=2..6:2"]),
    "failed seeds pass every where": (FAILING, "1..20", "floors", "floors > 1000", ["generator.MapWidth=2..3"]),
}


@pytest.mark.parametrize("settings, seeds, metrics, where, sweep", BATCHES.values(), ids=BATCHES.keys())
def test_the_text_is_the_tools(settings_file, settings, seeds, metrics, where, sweep):
    expected = tool_csv(settings_file, settings, seeds, metrics, where, sweep)
    first, last = map(int, seeds.split(".."))
    assert korvane.batch_csv(settings, range(first, last + 1), metrics=metrics, where=where, sweep=sweep) == expected
    # The same batch from the settings file and from korvane.Settings.
    path = settings_file(settings, "again.json")
    assert korvane.batch_csv(path, range(first, last + 1), metrics, where, sweep) == expected
    assert korvane.batch_csv(korvane.Settings.from_file(path), range(first, last + 1), metrics, where,
                             sweep) == expected


WHERE_ACCEPTED = ["rooms>.5", "rooms>=2.", "linearity<5e-1", "linearity>1e-310", "linearity>=0e-999",
                  "-1<deadEnds", "rooms", "not rooms==2", "(rooms>1)and(linearity!=0)", "seed>=-5 or 0",
                  "\tfloors\n>\r60 ", "rooms==2 or rooms==3 and deadEnds>1", "not not not (rooms<2)"]
SWEEP_ACCEPTED = [
    ["virtualMapGenerator.minimumDistanceBetweenStartAndEnd=.5..2.:0.5"],
    ["virtualMapGenerator.minimumDistanceBetweenStartAndEnd=-0..1e0:0.25"],
    ["virtualMapGenerator.minimumDistanceBetweenStartAndEnd=0..1:0.3"],
    ["virtualMapGenerator.maxRooms=2..2", "generator.seed=-3..3:3"],
    ["virtualMapGenerator.maxRooms=1..6:2", "generator.MapHeight=7..8"],
]


@pytest.mark.parametrize("where", WHERE_ACCEPTED)
def test_a_where_keeps_the_rows_the_tools_keeps(settings_file, where):
    expected = tool_csv(settings_file, STUDY, "1..25", "rooms,linearity", where)
    assert korvane.batch_csv(STUDY, range(1, 26), "rooms,linearity", where) == expected


@pytest.mark.parametrize("sweep", SWEEP_ACCEPTED, ids=lambda s: " ".join(s))
def test_a_sweep_has_the_tools_values(settings_file, sweep):
    expected = tool_csv(settings_file, STUDY, "1..2", "rooms", None, sweep)
    assert korvane.batch_csv(STUDY, [1, 2], "rooms", None, sweep) == expected


def test_the_filter_drops_rows_and_the_sweep_leads_them():
    text = korvane.batch_csv(STUDY, range(1, 21), metrics="rooms", where="rooms>=3",
                             sweep="virtualMapGenerator.maxRooms=1..4")
    lines = text.splitlines()
    assert lines[0] == "virtualMapGenerator.maxRooms,seed,rooms,error"
    rows = [line.split(",") for line in lines[1:]]
    assert rows and all(int(rooms) >= 3 for _, _, rooms, _ in rows)
    # maxRooms 1 and 2 never give 3 rooms; the values run in order, the seeds within each.
    assert [(int(v), int(s)) for v, s, _, _ in rows] == sorted((int(v), int(s)) for v, s, _, _ in rows)
    assert {int(v) for v, _, _, _ in rows} <= {3, 4}


WHERE_REFUSALS = [
    "roms>3",
    "rooms>=",
    "(rooms>1",
    "(rooms>1 linearity",
    "rooms & 2",
    "rooms = 2",
    "1.2.3<rooms",
    "rooms>3 junk",
    "rooms>1e400",
    "rooms>-",
    "rooms>+1",
    "and rooms",
    "rooms>1 or",
    "not " * 70 + "rooms",
    "(" * 70 + "rooms" + ")" * 70,
    "rooms>1 and " * 20 + "deadEnds>>2",
    # A byte of a character the tool cannot read, as the tool names it.
    "rooms>1 ¤ 2",
    # A long expression quoted by its start, cut inside a character.
    "roms>1 " + "é" * 100,
]
SWEEP_REFUSALS = [
    ["virtualMapGenerator.maxRooms"],
    ["=1..2"],
    ["virtualMapGenerator..maxRooms=1..2"],
    ["virtualMapGenerator.maxRooms=1-3"],
    ["virtualMapGenerator.maxRooms=1..x"],
    ["virtualMapGenerator.maxRooms=+1..3"],
    ["virtualMapGenerator.maxRooms= 1..3"],
    ["virtualMapGenerator.maxRooms=1..3:"],
    ["virtualMapGenerator.maxRooms=3..1"],
    ["virtualMapGenerator.maxRooms=1..3:0"],
    ["virtualMapGenerator.maxRooms=1..3:-1"],
    ["virtualMapGenerator.maxRooms=0..1e10:1e-3"],
    ["generator.MapWidth=8..9", "generator.MapWidth=10..11"],
]


@pytest.mark.parametrize("where", WHERE_REFUSALS)
def test_a_refused_where_has_the_tools_message(settings_file, where):
    expected = tool_refusal(settings_file, STUDY, "--where", where)
    with pytest.raises(ValueError) as refused:
        korvane.batch_csv(STUDY, [1, 2], where=where)
    assert str(refused.value) == expected


@pytest.mark.parametrize("sweep", SWEEP_REFUSALS, ids=lambda s: " ".join(s))
def test_a_refused_sweep_has_the_tools_message(settings_file, sweep):
    expected = tool_refusal(settings_file, STUDY, *[a for text in sweep for a in ("--sweep", text)])
    with pytest.raises(ValueError) as refused:
        korvane.batch_csv(STUDY, [1, 2], sweep=sweep)
    assert str(refused.value) == expected


SETTINGS_REFUSALS = {
    "a swept key that is no section": (STUDY, ["generator.MapWidth.inner=1..2"], "generator.MapWidth"),
    "a key the reader does not know": (STUDY, ["generator.Breadth=1..2"], "generator.Breadth"),
    "refused at the first value": (STUDY, ["generator.MapWidth=0..3"], "generator.MapWidth"),
    "refused at the last value": (STUDY, ["generator.MapWidth=10..100000:99990"], "generator.MapWidth"),
    "refused at the second sweep's last value": (
        STUDY, ["generator.MapWidth=10..11", "generator.MapHeight=9..5000:4991"], "generator.MapHeight"),
}


@pytest.mark.parametrize("settings, sweep, key", SETTINGS_REFUSALS.values(), ids=SETTINGS_REFUSALS.keys())
def test_settings_a_sweep_makes_are_refused_as_the_tool_refuses_them(settings_file, settings, sweep, key):
    path = settings_file(settings)
    expected = tool_refusal(lambda _: path, None, *[a for text in sweep for a in ("--sweep", text)])
    with pytest.raises(korvane.SettingsError) as refused:
        korvane.batch_csv(path, [1, 2], sweep=sweep)
    assert str(refused.value) == expected
    assert refused.value.key == key


def test_a_product_past_two_to_the_forty_is_refused(settings_file):
    sweep = ["generator.seed=0..2000000000", "generator.MapWidth=5..1000"]
    expected = tool_refusal(settings_file, STUDY, *[a for text in sweep for a in ("--sweep", text)])
    with pytest.raises(ValueError) as refused:
        korvane.batch_csv(STUDY, [1], sweep=sweep)
    assert str(refused.value) == expected == "--sweep: the sweeps' product of values is larger than 2^40"


def test_a_point_refused_between_the_checked_ones_gives_rows_with_its_error(settings_file):
    # Only the last point, 10 x 11, is past the limit of floor positions, and it is not among those
    # checked before the first seed: its seeds are rows with the reader's message.
    # A sweep sets its values in the JSON of korvane.Settings, which gives every key; the tool's
    # file gives them too, so that the limit's message names the same key.
    small = korvane.Settings.from_dict({**STUDY, "generator": {"MapWidth": 9, "MapHeight": 10}})
    path = settings_file(small.to_dict())
    sweep = ["generator.MapWidth=9..10", "generator.MapHeight=10..11"]
    done = subprocess.run([KORVANE, "batch", str(path), "--seeds", "1..2", "--format", "csv", "--metrics", "rooms",
                           "--max-floor-positions", "100", "--sweep", sweep[0], "--sweep", sweep[1]],
                          capture_output=True, text=True)
    assert done.returncode != 0 and "more than the limit of 100" in done.stdout
    settings = korvane.Settings.from_file(path, max_floor_positions=100)
    assert korvane.batch_csv(settings, [1, 2], metrics="rooms", sweep=sweep) == done.stdout


@pytest.mark.parametrize("text", ['{"generator": {"MapWidth": NaN}}', '{"generator": {"MapWidth": 1e400}}',
                                  '[1, 2]', '{"generator": '])
def test_a_file_that_is_no_settings_object_is_refused_in_the_readers_words(tmp_path, text):
    path = tmp_path / "bad.json"
    path.write_text(text)
    sweep = ["generator.MapHeight=9..10"]
    done = subprocess.run([KORVANE, "batch", str(path), "--seeds", "1..2", "--sweep", sweep[0]],
                          capture_output=True, text=True)
    assert done.returncode != 0 and done.stdout == ""
    # A file the settings reader refuses is refused before the text is read for a sweep.
    with pytest.raises(korvane.SettingsError) as refused:
        korvane.batch_csv(path, [1, 2], sweep=sweep)
    assert str(refused.value) == re.sub(r"^korvane: ", "", done.stderr.strip().split("\n")[-1])


def test_the_readers_on_their_own_are_the_tools_and_a_filter_pickles():
    import pickle
    where = korvane.MetricFilter("rooms>=5 and not seed==3")
    again = pickle.loads(pickle.dumps(where))
    assert again.text == where.text == "rooms>=5 and not seed==3"
    values = dict.fromkeys(korvane.metric_names(), 0.0)
    assert [again({**values, "rooms": r, "seed": s}) for r, s in ((5, 1), (5, 3), (4, 1))] == [True, False, False]
    sweep = korvane.Sweep(["generator.MapWidth=8..12:4", DECIMALS])
    assert sweep.keys == ["generator.MapWidth", DECIMALS.split("=")[0]]
    assert sweep.point_count == 8
    assert [sweep.values(sweep.point(i)) for i in (0, 5)] == [[8, 0.0], [12, 0.3]]
    assert sweep.apply('{"generator":{}}', "s.json", [1, 0]) == (
        '{"generator":{"MapWidth":12},"virtualMapGenerator":{"minimumDistanceBetweenStartAndEnd":0.0}}')
