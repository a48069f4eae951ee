"""Detect beside a lane at work, and the main toolbar's close beside a minimised communication centre.

The communication settings' Detect says first that bridge 1 stops while it searches, takes COM1 from the communication
centre for the 36 seconds of its search, finds the simulator's indicator there and gives the port back: bridge 1 weighs
again. Then, with the centre opened anew and lying minimised, the toolbar's "Sluit dit scherm af" offers nothing and
leaves every lane weighing; once the centre is in sight, it closes the centre.
"""

import re
import time

from desk import Desk, RoadFailed, log, modbus_ascii, run, wait_for

LOAD = 17260
CLOSE = "Sluit dit scherm af"


def weighs(desk, main, bridge, kg):
    desk.drive_on(bridge, kg)
    wait_for(f"{kg} kg on bridge {bridge}",
             lambda: desk.station(main, bridge).all(role="filler", name=re.compile(rf"^{kg} kg Stabiel")), 30)


def road():
    with Desk("detect") as desk:
        desk.admin("create", "DEMO", "--demo")
        desk.start_simulator()
        desk.start_program()
        main = desk.main_window()
        program = desk.program

        desk.menu(main, "Instellingen", "Instellingen communicatie")
        form = main.find(role="frame", name=re.compile(r"^Instellingen communicatie"))
        form.find(role="label", name=re.compile(re.escape("Detect legt de weegbruggen op COM1 (Weegbrug 1) stil")))
        desk.click(form.button("Detect"))
        desk.answer(program, "Ja", "Alle aanduiders worden opnieuw gedetecteerd")
        desk.answer(program, "Ja", "wegen niet zolang Detect zoekt")
        station = desk.station(main, 1)
        wait_for("bridge 1 off-line while Detect searches",
                 lambda: station.all(role="filler", name=re.compile(r"Off-line")), 30)
        desk.expect_heard("COM1", modbus_ascii(1, 3, ["0000", "0001"]))
        desk.picture("searching")
        desk.answer(program, "OK", "done", timeout=60)
        weighs(desk, main, 1, LOAD)
        desk.picture("done")
        desk.click(form.find(role="push button", name="Ok"))
        desk.answer(program, "OK", "opnieuw start")
        wait_for("the settings closed", lambda: not form.showing, 10)

        # The centre opened anew from the menu lies minimised, and is the active form.
        centre = re.compile(r"^Controlecentrum aanduiders")
        desk.menu(main, "Toestellen", "Controlecentrum aanduiders")
        desk.click(main.find(role="push button", name="Close", test=lambda node: node.showing))
        wait_for("the centre closed", lambda: not main.all(role="filler", name=re.compile(r" kg ")), 15)
        desk.menu(main, "Toestellen", "Controlecentrum aanduiders")
        main.find(role="filler", name=re.compile(r" kg "), timeout=30)
        close = main.find(role="push button", name=CLOSE)
        time.sleep(1)
        if close.enabled:
            raise RoadFailed(f"{CLOSE!r} is offered with only the minimised centre to close")
        desk.xdotool("mousemove", "--sync", *close.centre())
        desk.xdotool("click", 1)
        time.sleep(2)
        desk.picture("minimised")
        weighs(desk, main, 1, 0)
        log("the toolbar's close left the minimised centre and its lanes")

        desk.menu(main, "Toestellen", "Controlecentrum aanduiders")
        main.find(name=centre, test=lambda node: node.showing and node.role == "frame")
        wait_for(f"{CLOSE!r} offered for the centre in sight", lambda: close.enabled, 10)
        desk.click(close)
        wait_for("the centre and its lanes closed", lambda: not main.all(role="filler", name=re.compile(r" kg ")), 15)
        desk.expect_idle()


run(road)
