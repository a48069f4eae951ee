"""A TCP indicator whose address in ports.ini is wrong at the start, and is put right while the program runs.

Bridge 2 is refused and shows itself off-line; once ports.ini gives the simulator's address again, the next connection
check finds the indicator, within the 15 seconds of its period, and the dock shows its weight without a restart.
"""

import os
import re
import time

from desk import Desk, RoadFailed, log, run, wait_for

LOAD = 21340


def set_indicator(path, address):
    with open(path) as lines:
        kept = [line for line in lines if not line.startswith("INDICATOR2=")]
    with open(path, "w") as lines:
        lines.writelines(kept + [f"INDICATOR2={address}\n"])


def road():
    with Desk("tcp_address") as desk:
        desk.admin("create", "DEMO", "--demo")
        desk.start_simulator()
        ports = os.path.join(desk.programs, "ports.ini")
        with open(ports) as lines:
            right = next(line for line in lines if line.startswith("INDICATOR2=")).split("=", 1)[1].strip()
        set_indicator(ports, "127.0.0.1:1")
        program = desk.start_program()
        main = desk.window(program, re.compile(r"^Quendral - "), 60)
        station = desk.station(main, 2)
        wait_for("bridge 2 off-line", lambda: station.all(role="filler", name=re.compile(r"Off-line")), 40)
        desk.picture("refused")
        desk.drive_on(2, LOAD)

        set_indicator(ports, right)
        put = time.monotonic()
        wait_for("bridge 2 back", lambda: station.all(role="filler", name=re.compile(rf"^{LOAD} kg Stabiel")), 40)
        took = time.monotonic() - put
        log(f"back {took:.1f} s after ports.ini was put right")
        if took > 25:
            raise RoadFailed(f"bridge 2 took {took:.0f} s to come back")
        desk.picture("back")


run(road)
