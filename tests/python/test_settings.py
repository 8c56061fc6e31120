"""Settings from dicts, JSON and files: a dict round trip keeps every value, a refused value raises
SettingsError naming its dotted key, and pickled settings come back equal (Dask ships them)."""

import json
import pickle

import pytest

import korvane
from conftest import SETTINGS_FILES, TWO_STOREYS


@pytest.mark.parametrize("path", SETTINGS_FILES, ids=lambda p: p.name)
def test_a_dict_round_trip_keeps_the_settings(path):
    given = json.loads(path.read_text())
    settings = korvane.Settings.from_dict(given)
    written = settings.to_dict()
    # Every value given is kept under its key.
    for section, fields in given.items():
        for key, value in fields.items():
            assert written[section][key] == value, f"{section}.{key}"
    again = korvane.Settings.from_dict(written)
    assert again == settings
    assert again.to_dict() == written
    assert korvane.Settings.from_json(settings.to_json()) == settings
    assert korvane.Settings.from_file(path) == settings


def test_settings_from_a_dict_generate_what_the_file_does(settings_file):
    from_dict = korvane.Generator().generate(korvane.Settings.from_dict(TWO_STOREYS))
    from_file = korvane.Generator().generate(korvane.Settings.from_file(settings_file(TWO_STOREYS)))
    assert from_dict.to_json() == from_file.to_json()


def with_value(section, key, value):
    settings = json.loads(json.dumps(TWO_STOREYS))
    settings[section][key] = value
    return settings


@pytest.mark.parametrize("settings, key", [
    (with_value("generator", "MapWidth", -3), "generator.MapWidth"),
    (with_value("generator", "MapHeight", "wide"), "generator.MapHeight"),
    (with_value("generator", "mapDimensionsType", "FOUR_DEE"), "generator.mapDimensionsType"),
    (with_value("virtualMapGenerator", "maxRooms", 1.5), "virtualMapGenerator.maxRooms"),
    (with_value("virtualMapGenerator", "noSuchField", True), "virtualMapGenerator.noSuchField"),
    (with_value("virtualMapGenerator", "kind", "Tunnelling"), "virtualMapGenerator.kind"),
    (with_value("interpreter", "useDirectionalFloors", 1), "interpreter.useDirectionalFloors"),
    (with_value("physicalMap", "createEntranceAndExit", "yes"), "physicalMap.createEntranceAndExit"),
])
def test_a_refused_value_names_its_dotted_key(settings, key):
    with pytest.raises(korvane.SettingsError) as refused:
        korvane.Settings.from_dict(settings)
    assert refused.value.key == key
    assert refused.value.source == "settings"
    assert key.split(".")[-1] in str(refused.value)
    assert isinstance(refused.value, ValueError)


def test_a_refused_file_names_the_file_and_the_key(settings_file):
    path = settings_file(with_value("generator", "numberOfStoreys", 65))
    with pytest.raises(korvane.SettingsError) as refused:
        korvane.Settings.from_file(path)
    assert refused.value.key == "generator.numberOfStoreys"
    assert str(path) in str(refused.value)


def test_text_that_is_no_json_is_refused():
    with pytest.raises(korvane.SettingsError):
        korvane.Settings.from_json('{"generator": ')


def test_the_floor_position_cap_can_be_raised():
    big = with_value("generator", "MapWidth", 2048)
    big["generator"]["MapHeight"] = 1024
    with pytest.raises(korvane.SettingsError) as refused:
        korvane.Settings.from_dict(big)
    assert refused.value.key.startswith("generator.")
    assert korvane.Settings.from_dict(big, max_floor_positions=2048 * 1024 * 2).max_floor_positions == 2048 * 1024 * 2


@pytest.mark.parametrize("seed, stored", [(7, 7), (-3, -3), (4294967293, -3), (-2147483648, -2147483648)])
def test_with_seed_takes_a_signed_or_unsigned_32_bit_seed(seed, stored):
    seeded = korvane.Settings.from_dict(TWO_STOREYS).with_seed(seed)
    assert seeded.to_dict()["generator"]["seed"] == stored
    assert seeded.to_dict()["generator"]["useSeed"] is True


@pytest.mark.parametrize("seed", [2**32, -2**31 - 1])
def test_with_seed_refuses_a_seed_beyond_32_bits(seed):
    with pytest.raises(korvane.SettingsError) as refused:
        korvane.Settings.from_dict(TWO_STOREYS).with_seed(seed)
    assert refused.value.key == "generator.seed"


def test_pickled_settings_are_equal():
    settings = korvane.Settings.from_dict(TWO_STOREYS, max_floor_positions=5000)
    back = pickle.loads(pickle.dumps(settings))
    assert back == settings
    assert back.max_floor_positions == 5000
    assert korvane.Generator().generate(back).to_json() == korvane.Generator().generate(settings).to_json()
