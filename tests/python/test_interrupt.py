"""Ctrl-C stops a long search: the calculation raises KeyboardInterrupt at
once rather than when the search would have ended, for one inventory and for
many computed at once."""

import os
import signal
import subprocess
import sys
import textwrap

import pytest

from conftest import dense_chart

# Its search runs for many minutes: if the interrupt is not noticed until the
# search ends, the child outlives the wait below and the test fails.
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
