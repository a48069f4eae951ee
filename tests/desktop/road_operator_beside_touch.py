"""The operator beside a touch display: a driver on bridge 1 has typed his plate on the panel and stands at its product
screen when the operator opens the weighing screen of bridge 1 for a truck of his own and presses Weeg.

The screen tells him which lane holds the bridge and weighs only when he answers that he takes it over. He first says
no, and nothing is read; then yes, and his weighing is stored. The panel's cycle ends with "Brug overgenomen", and the
truck that stands there is not stored a second time by the panel.
"""

import re
import time

from desk import Desk, RoadFailed, log, run, wait_for
from touch_panel import Panel, stand_on

TOUCH_PLATE, OPERATOR_PLATE, LOAD = "1-TCH-001", "1-OPR-001", 25000


def road():
    with Desk("operator_beside_touch") as desk:
        desk.admin("create", "DEMO", "--demo")
        sim = desk.start_simulator()
        before, before_buffer = desk.last_row(), desk.last_row("weeg2")
        desk.start_program()
        main = desk.main_window()
        panel = Panel(desk, sim)

        stand_on(desk, main, LOAD)
        panel.press("Start")
        panel.press("1ste weging", after=1)
        panel.await_screen(3)
        panel.type("Nummerplaat", TOUCH_PLATE)
        panel.press("Nummerplaat OK")
        panel.await_screen(4)

        desk.click(desk.station(main, 1).button("1"))
        screen = main.find(role="frame", name=re.compile(r"^Weeg.*Weegbrug 1"))
        desk.fill(screen.field("Nummerplaat"), OPERATOR_PLATE)
        desk.key("Return")
        desk.fill(screen.field("Produkt"), "101")
        desk.key("Tab")
        desk.click(screen.button("Weeg"))
        desk.picture("question")
        desk.answer(desk.program, "Nee", "Weegbrug 1 is bezet door TouchDisplay [Paneel weegbrug 1]")
        time.sleep(3)
        if desk.rows("select * from weeg where row_id > ?", before):
            raise RoadFailed("the operator weighed on a bridge that the touch display holds without taking it over")
        log("he said no: nothing read, nothing stored")

        desk.click(screen.button("Weeg"))
        desk.answer(desk.program, "Ja", "Weegbrug 1 is bezet door TouchDisplay [Paneel weegbrug 1]")
        stored = wait_for("the operator's weighing", lambda: desk.rows(
            "select * from weeg where row_id > ? and wg_nrplaat = ?", before, OPERATOR_PLATE), 20)
        if float(stored[0]["wg_wg1a"]) != LOAD:
            raise RoadFailed(f"the operator's weighing is wrong: {stored}")
        log(f"he took the bridge over: weighing {stored[0]['wg_nr']}, {stored[0]['wg_wg1a']} kg")

        panel.await_message("Brug overgenomen")
        desk.picture("panel_after")
        log(f"the panel says {panel.message()!r}")
        time.sleep(5)
        twice = desk.rows("select * from weeg2 where row_id > ? and wg_nrplaat = ?", before_buffer, TOUCH_PLATE)
        if twice:
            raise RoadFailed(f"the truck on the bridge was stored a second time by the panel: {twice}")
        desk.expect_idle()


run(road)
