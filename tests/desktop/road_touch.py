"""A touch display: a driver without a badge starts a weighing on the panel at bridge 1, types his plate, his
transporter and his customer's number there, and is weighed in; on the way out he keys in the weighing number from
his ticket and is weighed out.

Then a driver who leaves before his weight: he types his plate LEFT-1, reaches the product screen and drives off. The
panel tells him that the bridge is empty, goes back to its start by itself, and the next truck's driver weighs his own
truck. When that driver asks for a first weighing again, the panel offers him the second of his open one instead. A
driver cancels while the weight does not settle, and the next one weighs. A bridge whose cable comes loose at the
product screen is said at once. road_touch_french.py does the same in French.

The panel speaks Modbus RTU; in the simulator the driver presses its buttons and types into its fields, and the
program leads him from screen to screen.
"""

import re

from desk import Desk, RoadFailed, log, run, wait_for
from touch_panel import Panel, cable_loose, cancel_restless, drive_off, leave_restless, offered_second

PLATE, CARRIER, CUSTOMER = "1-TRK-731", "DEWULF", "000001"
FULL, EMPTY = 27480, 11320


def road():
    with Desk("touch") as desk:
        desk.admin("create", "DEMO", "--demo")
        sim = desk.start_simulator()
        before = desk.last_row("weeg2")
        desk.start_program()
        main = desk.main_window()
        panel = Panel(desk, sim)

        desk.drive_on(1, FULL)
        wait_for("the weight of bridge 1", lambda: main.all(role="filler", name=re.compile(rf"^{FULL} kg Stabiel")))
        resets = panel.resets()
        panel.press("Start")
        panel.press("1ste weging", after=1)
        panel.await_screen(3)
        panel.type("Nummerplaat", PLATE)
        panel.press("Nummerplaat OK")
        panel.await_screen(4)
        panel.press("Produkt OK")
        panel.await_screen(5)
        panel.type("Transporteur", CARRIER)
        panel.press("Transporteur OK")
        panel.await_screen(6)
        panel.type("Klantnummer", str(int(CUSTOMER)))
        desk.picture("customer")
        panel.press("Klant uit lijst")
        panel.await_reset(resets, "the panel's reset after the first weighing")

        first = wait_for("the first weighing", lambda: desk.rows("select * from weeg2 where row_id > ?", before), 10)
        if len(first) != 1:
            raise RoadFailed(f"{len(first)} first weighings, not one")
        first = first[0]
        log(f"first weighing {first['wg_nr']}: {first['wg_wg1a']} kg of {first['wg_nrplaat']}")
        expected = {"wg_nrplaat": PLATE, "wg_status": "G", "wg_trsp": CARRIER, "wg_klt": CUSTOMER,
                    "wg_badge": "999999"}
        wrong = {key: first[key] for key, value in expected.items() if first[key] != value}
        if wrong or float(first["wg_wg1a"]) != FULL:
            raise RoadFailed(f"first weighing stored wrong: {wrong or first}")

        # Out: the number from his ticket completes the weighing.
        desk.click(sim.button("Afrijden"))
        desk.drive_on(1, EMPTY)
        wait_for("the empty truck on bridge 1",
                 lambda: main.all(role="filler", name=re.compile(rf"^{EMPTY} kg Stabiel")))
        resets = panel.resets()
        panel.press("Start")
        panel.press("2de weging", after=1)
        panel.await_screen(2)
        panel.type("Weegnr", str(int(first["wg_nr"])))
        panel.press("Weegnr OK")
        panel.await_reset(resets, "the panel's reset after the second weighing")
        done = desk.rows("select * from weeg2 where row_id > ?", before)
        if len(done) != 1 or done[0]["wg_status"] != "V" or float(done[0]["wg_netto"]) != FULL - EMPTY:
            raise RoadFailed(f"second weighing stored wrong: {done}")
        log(f"second weighing: {done[0]['wg_bruto']} - {done[0]['wg_tarra']} = {done[0]['wg_netto']}")
        # Complete, it goes straight into the weighings (autoimportdirect).
        moved = wait_for("the weighing among the weighings", lambda: desk.rows(
            "select * from weeg where wg_nr = ?", first["wg_nr"]), 10)
        if float(moved[0]["wg_netto"]) != FULL - EMPTY:
            raise RoadFailed(f"the weighing reached weeg wrong: {moved}")
        desk.picture("weighed")
        desk.click(sim.button("Afrijden"))

        drive_off(desk, main, panel, "Weegbrug is leeg", "Wachten op bevestiging melding", "dutch", "1-NXT-160")
        offered_second(desk, main, panel, "1-NXT-160", 6000)
        cancel_restless(desk, main, panel, "Lezen gewicht", "1-CNC-210")
        leave_restless(desk, main, panel, "Lezen gewicht", "Weegbrug is leeg", "LEFT-RE3")
        cable_loose(desk, main, panel, "Weegbrug off-line")
        desk.expect_idle()


run(road)
