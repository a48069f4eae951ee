"""Soil recycling: a delivery of excavated soil for a soil project, weighed in and out on the soil screen.

With the edition value grondrecyclage the station's buttons open the soil screen, which offers the merge project
and its storage place for a delivery. The soil project fills the customer, the origin, the transporter and the
product; the second weighing completes the weighing, with no region stamp since no merge project was chosen.
"""

import re

from desk import Desk, RoadFailed, log, run, wait_for

PLATE = "1-KDR-482"
FULL, EMPTY = 32000, 12000


def road():
    with Desk("soil") as desk:
        desk.admin("create", "DEMO", "--demo")
        desk.admin("set", "DEMO", "weeg_versie", "grondrecyclage")
        desk.start_simulator()
        before = desk.last_row()
        desk.start_program()
        main = desk.main_window()

        desk.drive_on(1, FULL)
        wait_for("the full truck's weight", lambda: main.all(role="filler", name=re.compile(rf"^{FULL} kg Stabiel")))
        desk.click(desk.station(main, 1).button("1"))
        screen = main.find(role="frame", name=re.compile(r"^Weeg\(.*Weegbrug 1"))
        desk.fill(screen.field("Nummerplaat"), PLATE)
        desk.key("Return")
        desk.answer(desk.program, "Nee", "tarra")
        screen.find(role="label", name="Samenvoegproject")  # the soil screen's own, for a delivery
        desk.fill(screen.field("Grond"), "1")
        desk.key("Tab")
        wait_for("the soil project's product", lambda: screen.field("Produkt").text.strip() == "GROND")
        desk.picture("first")
        desk.click(screen.button("Weeg"))
        wait_for("the first weighing", lambda: desk.rows("select * from weeg where row_id > ?", before), 30)

        desk.click(desk.simulator.button("Afrijden"))
        desk.drive_on(1, EMPTY)
        wait_for("the empty truck's weight", lambda: main.all(role="filler", name=re.compile(rf"^{EMPTY} kg Stabiel")))
        desk.click(desk.station(main, 1).button("2"))
        desk.choose("Opzoeken wegingen", PLATE)
        screen = main.find(role="frame", name=re.compile(r"^Weeg\(.*Weegbrug 1"))
        desk.picture("second")
        desk.click(screen.button("Weeg"))

        done = wait_for("the complete weighing", lambda: desk.rows(
            "select * from weeg where row_id > ? and wg_status = 'V'", before), 30)[0]
        log(f"stored {done['wg_code']}: {done['wg_wg1a']} - {done['wg_wg2a']} = {done['wg_netto']} "
            f"for soil project {done['wg_grond']}")
        project = desk.rows("select * from grond where gr_code = '00000001'")[0]
        expected = {"wg_grond": "00000001", "wg_klt": project["gr_klt"], "wg_prod": "GROND", "wg_nrplaat": PLATE,
                    "wg_samenvoegproject": "", "wg_samenvoegproject_regio": ""}
        wrong = {key: done[key] for key, value in expected.items() if (done[key] or "") != value}
        if wrong or float(done["wg_netto"]) != FULL - EMPTY:
            raise RoadFailed(f"stored wrong: {wrong or done}")
        wait_for("the second ticket on the receipt printer", lambda: desk.journal("COM3").count(PLATE) >= 2, 30)
        desk.expect_idle()


run(road)
