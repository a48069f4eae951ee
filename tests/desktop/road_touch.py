"""A touch display: a driver without a badge starts a weighing on the panel at bridge 1, types his plate, his
transporter and his customer's number there, and is weighed in; on the way out he keys in the weighing number from
his ticket and is weighed out.

The panel speaks Modbus RTU; in the simulator the driver presses its buttons and types into its fields, and the
program leads him from screen to screen.
"""

import re

from desk import Desk, RoadFailed, log, modbus_rtu, run, wait_for

PLATE, CARRIER, CUSTOMER = "1-TRK-731", "DEWULF", "000001"
FULL, EMPTY = 27480, 11320
RESET_COIL = 16  # of the demo's panel, which the program switches on when a cycle is done


def road():
    with Desk("touch") as desk:
        desk.admin("create", "DEMO", "--demo")
        sim = desk.start_simulator()
        before = desk.rows("select coalesce(max(row_id), 0) as last from weeg2")[0]["last"]
        desk.start_program()
        main = desk.main_window()
        panel_fields = {}

        def screen():
            desk.show_tab(sim, "Touchdisplay 1")
            label = sim.find(role="label", name="Scherm")
            y = label.extents()[1]
            return next((node.name for node in sim.all(role="label") if node.extents()[1] == y and node is not label
                         and node.name != "Scherm"), "")

        def on_panel(caption):
            desk.show_tab(sim, "Touchdisplay 1")
            return sim.field(caption)

        def press(button, after=None):
            """Presses a panel button once the program has put the panel on the screen that asks for it."""
            if after is not None:
                wait_for(f"the panel's screen {after}", lambda: screen() == str(after), 20)
            desk.show_tab(sim, "Touchdisplay 1")
            desk.click(sim.button(button))

        def typed(caption, text):
            desk.fill(on_panel(caption), text)
            panel_fields[caption] = text

        resets = 0

        def reset_heard():
            return desk.journal("COM4").count(modbus_rtu(1, 0x05, [0, RESET_COIL - 1, 0xFF, 0]))

        desk.drive_on(1, FULL)
        wait_for("the weight of bridge 1", lambda: main.all(role="filler", name=re.compile(rf"^{FULL} kg Stabiel")))
        resets = reset_heard()
        press("Start")
        press("1ste weging", after=1)
        wait_for("the plate's screen", lambda: screen() == "3", 20)
        typed("Nummerplaat", PLATE)
        press("Nummerplaat OK")
        wait_for("the product's screen", lambda: screen() == "4", 20)
        press("Produkt OK")
        wait_for("the transporter's screen", lambda: screen() == "5", 20)
        typed("Transporteur", CARRIER)
        press("Transporteur OK")
        wait_for("the customer's screen", lambda: screen() == "6", 20)
        typed("Klantnummer", str(int(CUSTOMER)))
        desk.picture("customer")
        press("Klant uit lijst")
        wait_for("the panel's reset after the first weighing", lambda: reset_heard() > resets, 30)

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
        resets = reset_heard()
        press("Start")
        press("2de weging", after=1)
        wait_for("the number's screen", lambda: screen() == "2", 20)
        typed("Weegnr", str(int(first["wg_nr"])))
        press("Weegnr OK")
        wait_for("the panel's reset after the second weighing", lambda: reset_heard() > resets, 30)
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
        desk.expect_idle()


run(road)
