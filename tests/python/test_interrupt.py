"""Ctrl-C stops a long search: the calculation raises KeyboardInterrupt at
once rather than when the search would have ended, for one inventory and for
many computed at once."""

import _thread
import os
import signal
import subprocess
import sys
import textwrap
import threading
import time

import pytest

import tarnwick

from conftest import dense_chart

# A dense chart whose search of every phone runs for tens of seconds to the
# default class limit. The child below is sent a real Ctrl-C; how soon a
# search stops, against the same search uninterrupted, is tested further down.
FEATURES, PHONES = 48, 500

CHILD = textwrap.dedent("""
    import sys
    import tarnwick

    chart, phones, table, many = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4] == "many"
    symbols = [f"s{s}" for s in range(phones)]
    print("computing", flush=True)
    try:
        if many:
            tarnwick.calc_many([symbols, symbols[1:], symbols[2:]], features=chart, diacritics=table, jobs=2,
                               progress=False)
        else:
            tarnwick.calc(symbols, features=chart, diacritics=table)
    except KeyboardInterrupt as interrupt:
        raised_in = interrupt.__traceback__
        while raised_in.tb_next is not None:
            raised_in = raised_in.tb_next
        print("interrupted in", raised_in.tb_frame.f_code.co_name, flush=True)
        sys.exit(0)
    print("finished", flush=True)
""")


@pytest.mark.parametrize("call", ["calc", "calc_many"])
def test_ctrl_c_stops_a_long_search(tmp_path, call):
    chart = tmp_path / "dense.txt"
    chart.write_text(dense_chart(FEATURES, PHONES))
    table = tmp_path / "none.txt"
    table.write_text("EndOfRequirements\r\n")
    child = subprocess.Popen([sys.executable, "-c", CHILD, str(chart), str(PHONES), str(table),
                              "many" if call == "calc_many" else "one"],
                             stdout=subprocess.PIPE, text=True, env=os.environ)
    try:
        assert child.stdout.readline() == "computing\n"
        # Reading the chart and encoding the phones take a moment: the signal
        # arrives during the search, or else in the call just before it.
        try:
            child.wait(timeout=1)
        except subprocess.TimeoutExpired:
            pass
        child.send_signal(signal.SIGINT)
        out, _ = child.communicate(timeout=60)
    finally:
        child.kill()
    assert out == f"interrupted in {call}\n"
    assert child.returncode == 0


# Searched to this many classes, the dense chart takes seconds.
CLASS_LIMIT = 3_000_000


@pytest.fixture(scope="module")
def dense_search(tmp_path_factory):
    """The dense chart read, its phones, and how long the search of them all
    takes to reach CLASS_LIMIT uninterrupted."""
    folder = tmp_path_factory.mktemp("dense")
    (folder / "dense.txt").write_text(dense_chart(FEATURES, PHONES))
    (folder / "none.txt").write_text("EndOfRequirements\r\n")
    chart = tarnwick.Chart(folder / "dense.txt", folder / "none.txt")
    symbols = [f"s{s}" for s in range(PHONES)]
    started = time.monotonic()
    with pytest.raises(tarnwick.ClassLimitError):
        chart.calc(symbols, max_classes=CLASS_LIMIT)
    return chart, symbols, time.monotonic() - started


@pytest.mark.parametrize("call", ["calc", "calc_many"])
def test_an_interrupt_stops_the_search_in_a_fraction_of_its_time(dense_search, call):
    chart, symbols, uninterrupted = dense_search
    if call == "calc":
        def search():
            chart.calc(symbols, max_classes=CLASS_LIMIT)
    else:
        def search():
            chart.calc_many([symbols, symbols], jobs=2, progress=False, max_classes=CLASS_LIMIT)
    # Ctrl-C a tenth of the way in: the search must stop long before it would have ended.
    interrupt = threading.Timer(uninterrupted / 10, _thread.interrupt_main)
    started = time.monotonic()
    interrupt.start()
    try:
        with pytest.raises(KeyboardInterrupt):
            search()
    finally:
        interrupt.join()
    took = time.monotonic() - started
    assert took < uninterrupted / 2, f"stopped after {took:.2f} s of a search of {uninterrupted:.2f} s"
