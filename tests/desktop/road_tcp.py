"""A TCP indicator: a first weighing by hand on bridge 2, whose indicator the program reaches over TCP.

The weight comes over the indicator's own text protocol, the ticket goes to the receipt printer and the lane's
lights and barrier are switched through the indicator's coils.
"""

import re

from desk import Desk, RoadFailed, log, run, wait_for

PLATE = "1-KDR-482"
LOAD = 21340


def road():
    with Desk("tcp") as desk:
        desk.admin("create", "DEMO", "--demo")
        desk.start_simulator()
        before = desk.last_row()
        desk.start_program()
        main = desk.main_window()

        desk.drive_on(2, LOAD)
        wait_for("the weight of bridge 2", lambda: main.all(role="filler", name=re.compile(rf"^{LOAD} kg Stabiel")))
        polled = len(desk.journal("INDICATOR2-TEXT"))
        if not polled:
            raise RoadFailed("the TCP indicator heard nothing")
        desk.click(main.find(role="frame", name=re.compile(r"^Weegbrug 2 ")).button("1"))
        screen = main.find(role="frame", name=re.compile(r"^Weeg.*Weegbrug 2"))
        desk.fill(screen.field("Nummerplaat"), PLATE)
        desk.key("Return")
        desk.answer(desk.program, "Nee", "tarra")
        desk.fill(screen.field("Produkt"), "101")
        desk.key("Tab")
        desk.picture("screen")
        desk.click(screen.button("Weeg"))

        stored = wait_for("the first weighing", lambda: desk.rows("select * from weeg where row_id > ?", before), 30)
        weighing = stored[0]
        log(f"stored {weighing['wg_code']}: {weighing['wg_wg1a']} kg on bridge {weighing['wg_weegbrug']}")
        expected = {"wg_nrplaat": PLATE, "wg_weegbrug": "2", "wg_status": "G", "wg_prod": "101"}
        wrong = {key: weighing[key] for key, value in expected.items() if weighing[key] != value}
        if len(stored) != 1 or wrong or float(weighing["wg_wg1a"]) != LOAD:
            raise RoadFailed(f"stored wrong: {wrong or weighing}")

        # After the weighing the lane's coils are switched over the TCP link, and the ticket is printed.
        wait_for("a coil switched on over TCP after the weighing", lambda: re.search(
            r"WB00[0-9A-F]{2}00010001", desk.journal("INDICATOR2-TEXT")[polled:]), 20)
        wait_for("the ticket on the receipt printer", lambda: PLATE in desk.journal("COM3") and "Eerste weging" in
                 desk.journal("COM3"), 30)
        desk.picture("stored")
        desk.expect_idle()


run(road)
