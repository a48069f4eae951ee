"""The driver's kiosk on a site where the driver chooses his customer: his badge names none, and he chooses one on
the kiosk's page of customers, which opens right after the keyboard of its first letters has closed. The customer he
chooses may not weigh unattended, so the kiosk sends him to the office and nothing is weighed.
"""

import re
import sqlite3

from desk import Desk, RoadFailed, run, wait_for

PLATE, BADGE = "2-GLC-753", "000003"  # the demo's card of a garden contractor, here without its customer
BLOCKED = "000002"  # WEGENBOUW DE LEIEMEERS BV, which the demo shows on the kiosk
LOAD = 31260


def road():
    with Desk("kiosk_customer") as desk:
        desk.admin("create", "DEMO", "--demo")
        desk.admin("set", "DEMO", "qerna_touchscreen_klant", "true")
        with sqlite3.connect(f"{desk.programs}/DEMO.DOS/DATA/velton.db") as dossier:
            dossier.execute("update badges set bd_klt = '' where bd_badgenr = ?", (BADGE,))
            dossier.execute("update klpx set kl_blokautocyclus = 1 where kl_cod = ?", (BLOCKED,))
        desk.start_simulator()
        program = desk.start_program()
        main = desk.main_window()
        desk.drive_on(1, LOAD)
        wait_for("the weight of bridge 1", lambda: main.all(role="filler", name=re.compile(rf"^{LOAD} kg Stabiel")))

        desk.menu(main, "Wegen", "Chauffeurskiosk")
        kiosk = desk.window(program, re.compile(r"^Touchdisplay"))
        desk.click(kiosk.button("Identificatie"))
        keyboard = desk.window(program, re.compile(r"."), test=lambda window: window.all(role="push button",
                                                                                           name="Space"))
        for character in PLATE:
            desk.click(keyboard.button(character), settle=0.1)
        desk.click(keyboard.button("Ok"))

        desk.click(kiosk.button("Produkt"))
        desk.click(desk.window(program, "Touchscreen").button("Betonpuin"))
        # The page of customers follows the keyboard at once; it must stand over the kiosk, which stays on top.
        desk.click(kiosk.button("Klanten"))
        keyboard = desk.window(program, re.compile(r"."), test=lambda window: window.all(role="push button",
                                                                                           name="Space"))
        desk.click(keyboard.button("Ok"))
        customers = desk.window(program, "Selecteer een klant")
        desk.picture("customers")
        desk.click(customers.button(re.compile(r"^WEGENBOUW DE LEIEMEERS")))
        kiosk.find(role="label", name="WEGENBOUW DE LEIEMEERS BV")

        confirm = kiosk.find(role="push button", name="Ok", test=lambda node: node.enabled)
        desk.click(confirm)
        desk.click(kiosk.find(role="push button", name="Ok", test=lambda node: node.enabled and node is not confirm))
        wait_for("the kiosk's refusal", lambda: kiosk.all(role="label", name="Ga naar het bureau"), 60)
        desk.picture("result")
        stored = desk.rows("select wg_klt from weeg2 union all select wg_klt from weeg where wg_badge = ?", BADGE)
        if stored:
            raise RoadFailed(f"weighed for {[row['wg_klt'] for row in stored]}, though the customer is blocked")

        kiosk.button("Identificatie", timeout=40)
        desk.key("F9")
        wait_for("the kiosk to close", lambda: not kiosk.showing, 10)
        desk.expect_idle()


run(road)
