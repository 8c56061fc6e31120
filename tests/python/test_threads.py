"""Eight Python threads generating, interpreting and building at once (the GIL is released while a
stage runs) give the dumps one thread gives, with a generator each or one shared between them."""

import threading

import korvane
from conftest import TWO_STOREYS

SEEDS = list(range(100, 124))


def products(generator, seed):
    settings = korvane.Settings.from_dict(TWO_STOREYS).with_seed(seed)
    dungeon = generator.generate(settings)
    interpreted = generator.interpret(dungeon)
    return (dungeon.to_json(), interpreted.to_json(), len(generator.build(interpreted)),
            dungeon.storeys[0].cell_types.tobytes())


def on_eight_threads(generator_of):
    results = [None] * len(SEEDS)
    start = threading.Barrier(8)
    failures = []

    def run(part):
        generator = generator_of(part)
        start.wait()
        try:
            for i in range(part, len(SEEDS), 8):
                results[i] = products(generator, SEEDS[i])
        except Exception as e:  # reported below: a thread's exception would be lost
            failures.append(e)

    threads = [threading.Thread(target=run, args=(k,)) for k in range(8)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert failures == []
    return results


def test_eight_threads_with_a_generator_each_give_what_one_gives():
    alone = [products(korvane.Generator(), seed) for seed in SEEDS]
    assert on_eight_threads(lambda part: korvane.Generator()) == alone


def test_eight_threads_sharing_one_generator_give_what_one_gives():
    alone = [products(korvane.Generator(), seed) for seed in SEEDS]
    shared = korvane.Generator()
    assert on_eight_threads(lambda part: shared) == alone


def test_threads_really_run_at_once():
    # A thread that holds the GIL the whole time would leave the others no turn: while one thread
    # generates a large dungeon, the main thread keeps running Python.
    big = {"generator": {"MapWidth": 1000, "MapHeight": 1000, "useSeed": True, "seed": 3},
           "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": True}}
    settings = korvane.Settings.from_dict(big)
    done = threading.Event()
    thread = threading.Thread(target=lambda: (korvane.Generator().generate(settings), done.set()))
    ticks = 0
    thread.start()
    while not done.is_set():
        ticks += 1
        done.wait(0.001)
    thread.join()
    # Holding the GIL, the loop would get its turn again only after the generation: one tick.
    assert ticks >= 3
