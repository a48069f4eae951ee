"""The intake screen: a supplier's raw material weighed in and out on "Weging grondstoffen".

Without an edition and with the menu SARDOK.MPR the station's buttons open the intake screen. The site knows which
raw materials each supplier delivers; the demo has none, so the road adds one before the program starts.
"""

import re
import sqlite3

from desk import Desk, RoadFailed, log, run, wait_for

PLATE = "1-KDR-482"
FULL, EMPTY = 32000, 12000
SUPPLIER, MATERIAL = "000001", "ZAND"


def road():
    with Desk("intake") as desk:
        desk.admin("create", "DEMO", "--demo")
        desk.admin("set", "DEMO", "weeg_versie", "-")
        with open(f"{desk.programs}/tmq.ini", "a") as ini:
            ini.write("menu=SARDOK.MPR\n")
        with sqlite3.connect(f"{desk.programs}/DEMO.DOS/DATA/velton.db") as dossier:
            dossier.execute("insert into produkt (pro_cod, pro_naam) values (?, 'Zand')", (MATERIAL,))
            dossier.execute("insert into comlvgr (clg_lev, clg_prod) values (?, ?)", (SUPPLIER, MATERIAL))
        desk.start_simulator()
        before = desk.last_row()
        desk.start_program()
        main = desk.main_window()

        desk.drive_on(1, FULL)
        wait_for("the full truck's weight", lambda: main.all(role="filler", name=re.compile(rf"^{FULL} kg Stabiel")))
        desk.click(desk.station(main, 1).button("1"))
        screen = main.find(role="frame", name=re.compile(r"^Weging grondstoffen.*Weegbrug 1"))
        desk.fill(screen.field("Leverancier"), "1")
        desk.key("Tab")
        wait_for("the supplier's name", lambda: screen.field("Leverancier", 1).text.strip())
        desk.fill(screen.field("Grondstof"), MATERIAL)
        desk.key("Tab")
        desk.fill(screen.field("Nummerplaat"), PLATE)
        desk.key("Tab")
        desk.answer(desk.program, "Nee", "tarra")
        desk.picture("first")
        desk.click(screen.button("Weging"))
        first = wait_for("the first weighing", lambda: desk.rows("select * from weeg where row_id > ?", before), 30)[0]
        if (float(first["wg_wg1a"]) != FULL or first["wg_lev"] != SUPPLIER or first["wg_prod"] != MATERIAL
                or first["wg_status"] != "G"):
            raise RoadFailed(f"first weighing stored wrong: {first}")

        desk.click(desk.simulator.button("Afrijden"))
        desk.drive_on(1, EMPTY)
        wait_for("the empty truck's weight", lambda: main.all(role="filler", name=re.compile(rf"^{EMPTY} kg Stabiel")))
        desk.click(desk.station(main, 1).button("2"))
        desk.choose("Opzoeken wegingen", PLATE)
        screen = main.find(role="frame", name=re.compile(r"^Weging grondstoffen.*Weegbrug 1"))
        desk.picture("second")
        desk.click(screen.button("Weging"))

        done = wait_for("the complete weighing", lambda: desk.rows(
            "select * from weeg where row_id > ? and wg_status = 'V'", before), 30)
        log(f"stored {done[0]['wg_code']}: {done[0]['wg_wg1a']} - {done[0]['wg_wg2a']} = {done[0]['wg_netto']}")
        if (len(done) != 1 or done[0]["wg_code"] != first["wg_code"] or float(done[0]["wg_wg2a"]) != EMPTY
                or float(done[0]["wg_netto"]) != FULL - EMPTY):
            raise RoadFailed(f"stored wrong: {done}")
        wait_for("both tickets on the receipt printer", lambda: desk.journal("COM3").count(PLATE) >= 2, 30)
        desk.expect_idle()


run(road)
