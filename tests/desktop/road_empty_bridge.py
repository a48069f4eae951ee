"""A truck that drives off while its weight settles: the weighing screen of bridge 1 waits for a stable weight, the
truck leaves, and the bridge then stands still at zero.

An empty bridge is no weighing: the reading ends there and the screen says so, and nothing is stored, printed or
switched. A truck that drives on then is not taken for the one that left: its weight is the first weighing only once
the operator weighs again.
"""

import re
import time

from desk import Desk, RoadFailed, log, run, wait_for

PLATE = "1-HZP-305"
LOAD = 20000


def road():
    with Desk("empty_bridge") as desk:
        desk.admin("create", "DEMO", "--demo")
        sim = desk.start_simulator()
        before = desk.last_row()
        desk.start_program()
        main = desk.main_window()

        def restless(on):
            box = sim.find(role="check box", name="Gewicht blijft bewegen")
            if box.checked != on:
                desk.click(box)

        desk.drive_on(1, LOAD)
        restless(True)
        desk.click(desk.station(main, 1).button("1"))
        screen = main.find(role="frame", name=re.compile(r"^Weeg.*Weegbrug 1"))
        desk.fill(screen.field("Nummerplaat"), PLATE)
        desk.key("Return")
        desk.answer(desk.program, "Nee", "tarra")
        desk.fill(screen.field("Produkt"), "101")
        desk.key("Tab")
        desk.click(screen.button("Weeg"))
        screen.find(role="label", name="Wachten op een stabiel gewicht ...")

        desk.click(sim.button("Afrijden"))
        restless(False)
        screen.find(role="label", name="Weegbrug leeg: weeg opnieuw")
        desk.picture("empty")
        time.sleep(5)
        stored = desk.rows("select * from weeg where row_id > ?", before)
        if stored:
            raise RoadFailed(f"an empty bridge was stored: {stored}")
        if PLATE in desk.journal("COM3"):
            raise RoadFailed("an empty bridge printed a ticket")
        log("after the truck left: no weighing and no ticket")

        desk.drive_on(1, LOAD)
        time.sleep(5)
        stored = desk.rows("select * from weeg where row_id > ?", before)
        if stored:
            raise RoadFailed(f"the truck that drove on was stored without the operator: {stored}")
        screen.find(role="label", name="Weegbrug leeg: weeg opnieuw")
        log("the next truck waits for the operator")
        desk.click(screen.button("Weeg"))
        stored = wait_for("the truck's first weighing", lambda: desk.rows(
            "select * from weeg where row_id > ?", before), 30)
        weighing = stored[0]
        log(f"stored {weighing['wg_code']}: {weighing['wg_wg1a']} kg, number {weighing['wg_nr']}")
        if len(stored) != 1 or weighing["wg_status"] != "G" or float(weighing["wg_wg1a"]) != LOAD:
            raise RoadFailed(f"stored wrong: {weighing}")
        wait_for("the ticket on the receipt printer", lambda: PLATE in desk.journal("COM3"), 30)
        desk.expect_idle()


run(road)
