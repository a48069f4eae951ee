"""Devices that are not there: the touch display's port is missing from ports.ini, and later bridge 1's cable comes
loose.

The program says once which port is missing and starts every other device: both bridges weigh, and the touch display
shows itself off-line in the dock. With its cable loose, bridge 1 is off-line and its 1 opens no weighing screen, also
in the seconds after each reset of the communication, until the indicator answers again.
"""

import glob
import os
import re
import time

from desk import Desk, RoadFailed, log, run, wait_for

LOAD = 38420
MISSING = "COM4: poort staat niet in ports.ini"


def road():
    with Desk("ports") as desk:
        desk.admin("create", "DEMO", "--demo")
        sim = desk.start_simulator()
        ports_ini = os.path.join(desk.programs, "ports.ini")
        with open(ports_ini) as lines:
            kept = [line for line in lines if not line.startswith("COM4=")]
        with open(ports_ini, "w") as lines:
            lines.writelines(kept)
        desk.start_program()
        told = wait_for("the missing port told", lambda: desk.program.all(name=re.compile(re.escape(MISSING))), 60)
        log(f"told: {told[0].name!r}")
        main = desk.main_window()
        desk.picture("started")
        touch = main.find(role="frame", name=re.compile(r"^TouchDisplay "))
        wait_for("the touch display off-line", lambda: touch.all(
            test=lambda node: "TouchDisplay off-line gezet door PC" in (node.name + node.text)), 30)
        for bridge in (1, 2):
            desk.drive_on(bridge, LOAD)
            wait_for(f"the weight of bridge {bridge}", lambda: desk.station(main, bridge).all(
                role="filler", name=re.compile(rf"^{LOAD} kg Stabiel")))

        # The cable of bridge 1 comes loose.
        desk.show_tab(sim, "Weegbrug 1")
        loose = min(sim.all(role="check box", name="Kabel los"), key=lambda node: node.extents()[0])
        desk.click(loose)
        station = desk.station(main, 1)
        wait_for("bridge 1 off-line", lambda: station.all(role="filler", name=re.compile(r"Off-line")), 30)
        desk.picture("off-line")
        # Across a reset of the communication (every 30 seconds in the demo), 1 opens nothing.
        until = time.monotonic() + 40
        refusals = 0
        while time.monotonic() < until:
            if not station.all(role="filler", name=re.compile(r"Off-line")):
                raise RoadFailed("bridge 1 showed itself on-line with its cable loose")
            desk.click(station.button("1"))
            desk.answer(desk.program, "OK", "Aanduider is off-line")
            refusals += 1
            if main.all(role="frame", name=re.compile(r"^Weeg.*Weegbrug 1")):
                raise RoadFailed("1 opened the weighing screen of an off-line bridge")
        log(f"1 refused {refusals} times")

        desk.show_tab(sim, "Weegbrug 1")
        desk.click(loose)
        wait_for("bridge 1 back", lambda: station.all(role="filler", name=re.compile(rf"^{LOAD} kg Stabiel")), 60)
        desk.click(station.button("1"))
        main.find(role="frame", name=re.compile(r"^Weeg.*Weegbrug 1"))
        desk.picture("weighing")

        times = 0
        for name in glob.glob(os.path.join(desk.programs, "Log", "*.log")):
            with open(name, errors="replace") as logged:
                times += logged.read().count(MISSING)
        if times != 1:
            raise RoadFailed(f"the missing port was logged {times} times, not once")


run(road)
