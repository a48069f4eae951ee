"""The grain cooperative: a delivery weighed in and out on the grain screen, whose quantity becomes the net weight.

With the edition value Olvaq the station's buttons open "Weeg Olvaq". The second weighing of the truck, chosen in
the search of open weighings, completes it, and the edition's row of the weighing gets the net as its quantity and
the default quality values.
"""

import re

from desk import Desk, RoadFailed, log, run, wait_for

PLATE = "1-KDR-482"
FULL, EMPTY = 32000, 12000


def road():
    with Desk("grain") as desk:
        desk.admin("create", "DEMO", "--demo")
        desk.admin("set", "DEMO", "weeg_versie", "Olvaq")
        desk.start_simulator()
        before = desk.last_row()
        desk.start_program()
        main = desk.main_window()

        desk.drive_on(1, FULL)
        wait_for("the full truck's weight", lambda: main.all(role="filler", name=re.compile(rf"^{FULL} kg Stabiel")))
        desk.click(desk.station(main, 1).button("1"))
        screen = main.find(role="frame", name=re.compile(r"^Weeg Olvaq.*Weegbrug 1"))
        desk.fill(screen.field("Nummerplaat"), PLATE)
        desk.key("Return")
        desk.answer(desk.program, "Nee", "tarra")
        desk.fill(screen.field("Produkt"), "101")
        desk.key("Tab")
        desk.picture("first")
        desk.click(screen.button("Weeg"))
        wait_for("the first weighing", lambda: desk.rows("select * from weeg where row_id > ?", before), 30)

        desk.click(desk.simulator.button("Afrijden"))
        desk.drive_on(1, EMPTY)
        wait_for("the empty truck's weight", lambda: main.all(role="filler", name=re.compile(rf"^{EMPTY} kg Stabiel")))
        desk.click(desk.station(main, 1).button("2"))
        desk.choose("Opzoeken wegingen", PLATE)
        screen = main.find(role="frame", name=re.compile(r"^Weeg Olvaq.*Weegbrug 1"))
        desk.picture("second")
        desk.click(screen.button("Weeg"))

        done = wait_for("the complete weighing", lambda: desk.rows(
            "select * from weeg where row_id > ? and wg_status = 'V'", before), 30)[0]
        grain = desk.rows("select * from olvaq_weeg_orders where wg_code = ?", done["wg_code"])
        log(f"stored {done['wg_code']}: {done['wg_wg1a']} - {done['wg_wg2a']} = {done['wg_netto']}; "
            f"quantity {grain[0]['wg_aantal_olvaq'] if grain else None}")
        if (float(done["wg_netto"]) != FULL - EMPTY or len(grain) != 1
                or float(grain[0]["wg_aantal_olvaq"]) != FULL - EMPTY):
            raise RoadFailed(f"stored wrong: {done} with {grain}")
        wait_for("the second ticket on the receipt printer", lambda: desk.journal("COM3").count(PLATE) >= 2, 30)
        desk.expect_idle()


run(road)
