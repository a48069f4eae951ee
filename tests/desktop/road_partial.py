"""Weighing in parts: the Hovecht screen weighs a truck in and out on weeg2, the table of weighings in progress.

The second weighing is chosen among the open ones; the completed row stays in weeg2 with its net, for the import of
completed weighings to take it over. Each weighing prints its ticket.
"""

import re

from desk import Desk, RoadFailed, log, run, wait_for

PLATE = "1-KDR-482"
FULL, EMPTY = 32000, 12000


def road():
    with Desk("partial") as desk:
        desk.admin("create", "DEMO", "--demo")
        desk.admin("set", "DEMO", "weeg_versie", "Hovecht")
        desk.start_simulator()
        before = desk.last_row("weeg2")
        desk.start_program()
        main = desk.main_window()

        desk.drive_on(1, FULL)
        wait_for("the full truck's weight", lambda: main.all(role="filler", name=re.compile(rf"^{FULL} kg Stabiel")))
        desk.click(desk.station(main, 1).button("1"))
        screen = main.find(role="frame", name=re.compile(r"^Wegen hovecht.*Weegbrug 1"))
        desk.fill(screen.field("Nummerplaat"), PLATE)
        desk.key("Return")
        desk.answer(desk.program, "Nee", "tarra")
        desk.fill(screen.field("Produkt"), "101")
        desk.key("Tab")
        desk.picture("first")
        desk.click(screen.button("Weging"))
        first = wait_for("the first weighing in weeg2", lambda: desk.rows(
            "select * from weeg2 where row_id > ? and wg_wg1a > 0", before), 30)[0]
        if float(first["wg_wg1a"]) != FULL or first["wg_status"] != "G":
            raise RoadFailed(f"first weighing stored wrong: {first}")

        desk.click(desk.simulator.button("Afrijden"))
        desk.drive_on(1, EMPTY)
        wait_for("the empty truck's weight", lambda: main.all(role="filler", name=re.compile(rf"^{EMPTY} kg Stabiel")))
        desk.click(desk.station(main, 1).button("2"))
        desk.choose("Opzoeken wegingen", PLATE)
        screen = main.find(role="frame", name=re.compile(r"^Wegen hovecht.*Weegbrug 1"))
        desk.picture("second")
        desk.click(screen.button("Weging"))

        done = wait_for("the complete weighing in weeg2", lambda: desk.rows(
            "select * from weeg2 where row_id > ? and wg_status = 'V'", before), 30)
        log(f"stored {done[0]['wg_code']}: {done[0]['wg_wg1a']} - {done[0]['wg_wg2a']} = {done[0]['wg_netto']}")
        if (len(done) != 1 or done[0]["wg_code"] != first["wg_code"] or done[0]["wg_nrplaat"] != PLATE
                or float(done[0]["wg_wg2a"]) != EMPTY or float(done[0]["wg_netto"]) != FULL - EMPTY):
            raise RoadFailed(f"stored wrong: {done}")
        wait_for("both tickets on the receipt printer", lambda: desk.journal("COM3").count(PLATE) >= 2, 30)
        desk.expect_idle()


run(road)
