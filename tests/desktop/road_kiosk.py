"""The driver's kiosk: a driver identifies by his number plate on the kiosk's keyboard, confirms what his badge says he
brings, and starts the unattended weighing of bridge 1, which the station weighs, stores and tickets.

The kiosk is opened from the menu and takes the whole screen, above the main window. Everything is touched: the
keyboard's keys, the pages' buttons.
"""

import re

from desk import SCREEN, Desk, RoadFailed, log, run, wait_for

PLATE, BADGE = "1-KDR-482", "000001"  # the demo's card that brings rubble from a demolition site
LOAD = 31260


def road():
    with Desk("kiosk") as desk:
        desk.admin("create", "DEMO", "--demo")
        desk.start_simulator()
        before = desk.rows("select coalesce(max(row_id), 0) as last from weeg2")[0]["last"]
        program = desk.start_program()
        main = desk.main_window()
        desk.drive_on(1, LOAD)
        wait_for("the weight of bridge 1", lambda: main.all(role="filler", name=re.compile(rf"^{LOAD} kg Stabiel")))

        desk.menu(main, "Wegen", "Chauffeurskiosk")
        kiosk = desk.window(program, re.compile(r"^Touchdisplay"))
        desk.picture("start")
        desk.click(kiosk.button("Identificatie"))
        keyboard = desk.window(program, re.compile(r"."), test=lambda window: window.all(role="push button",
                                                                                           name="Space"))
        # Over the kiosk, which hides the desk and the dock, the keyboard has the whole screen.
        x, y, width, height = keyboard.extents()
        if abs(x + width / 2 - SCREEN[0] / 2) > 20 or abs(y + height / 2 - SCREEN[1] / 2) > 40:
            raise RoadFailed(f"the keyboard opened at {x},{y} ({width}x{height}), not in the middle of the kiosk")
        for character in PLATE:
            desk.click(keyboard.button(character), settle=0.1)
        desk.click(keyboard.button("Ok"))

        # The card says what he brings and from where; he only confirms it, and then starts the weighing.
        confirm = kiosk.find(role="push button", name="Ok", test=lambda node: node.enabled)
        desk.picture("incoming")
        desk.click(confirm)
        desk.click(kiosk.find(role="push button", name="Ok", test=lambda node: node.enabled and node is not confirm))
        kiosk.find(role="label", name="Even geduld...")
        wait_for("the kiosk's result", lambda: kiosk.all(role="label", name="Weging uitgevoerd"), 60)
        desk.picture("result")

        stored = desk.rows("select * from weeg2 where row_id > ?", before)
        if len(stored) != 1:
            raise RoadFailed(f"{len(stored)} new weighings in the buffer, not one")
        weighing = stored[0]
        log(f"stored {weighing['wg_code']}: {weighing['wg_wg1a']} kg, {weighing['wg_prod']} from "
            f"{weighing['wg_herkomst']}")
        expected = {"wg_badge": BADGE, "wg_nrplaat": PLATE, "wg_status": "G", "wg_soort": 1, "wg_prod": "BETONPUIN",
                    "wg_herkomst": "000001"}
        wrong = {key: weighing[key] for key, value in expected.items() if weighing[key] != value}
        if wrong or float(weighing["wg_wg1a"]) != LOAD:
            raise RoadFailed(f"stored wrong: {wrong or weighing}")
        # An unattended weighing's ticket comes out of the printer of the indicator that weighed it.
        wait_for("the ticket at indicator 1", lambda: re.search(rf"Eerste weging.*{PLATE}.*{LOAD} kg",
                                                                desk.journal("COM1")), 30)

        # The next driver finds the identification page again; F9 gives the desk back to the operator.
        kiosk.button("Identificatie", timeout=40)
        desk.key("F9")
        wait_for("the kiosk to close", lambda: not kiosk.showing, 10)
        desk.expect_idle()


run(road)
