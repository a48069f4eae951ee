"""A badge weighing on the demo's TCP bridge: badge reader 4, a terminal on the network, at bridge 2, whose indicator
the program reaches over TCP, as the guide's page on TCP devices has the demo try it.

The driver presents his badge at the terminal and keys the m³ on the indicator; he comes back lighter and presents it
again, and is asked nothing more. Both weighings are stored against his badge with the weights of bridge 2.
"""

import re

from desk import Desk, RoadFailed, log, run, wait_for

BADGE = "000001"
FULL, EMPTY = 21340, 8120


def road():
    with Desk("tcp_badge") as desk:
        desk.admin("create", "DEMO", "--demo")
        sim = desk.start_simulator()
        desk.start_program()
        main = desk.main_window()
        before = desk.last_row("weeg2")

        def weigh(load, done, asks):
            desk.drive_on(2, load)
            wait_for(f"{load} kg on bridge 2", lambda: main.all(role="filler", name=re.compile(rf"^{load} kg ")), 30)
            desk.show_tab(sim, "Badgelezer TCP 4")
            number = [node for node in sim.all(role="text") if node.showing][-1]
            desk.fill(number, BADGE)
            desk.click(sim.button("Badge aanbieden"))
            desk.show_tab(sim, "Weegbrug 2")
            if asks:
                confirm = sim.button("Bevestigen")
                keypad = wait_for("the indicator's question", lambda: [
                    node for node in sim.all(role="text")
                    if node.showing and node.enabled and abs(node.centre()[1] - confirm.centre()[1]) < 15], 30)[0]
                desk.fill(keypad, "12")
                desk.click(confirm)
            rows = wait_for("the weighing", lambda: [row for row in desk.rows(
                "select * from weeg2 where row_id > ?", before) if done(row)], 60)
            desk.picture(f"weighed-{load}")
            desk.drive_on(2, 0)
            wait_for("bridge 2 empty", lambda: main.all(role="filler", name=re.compile(r"^0 kg ")), 30)
            return rows[0]

        first = weigh(FULL, lambda row: row["wg_badge"] == BADGE, asks=True)
        log(f"first {first['wg_nr']}: {first['wg_wg1a']} kg, {first['wg_status']}")
        if float(first["wg_wg1a"]) != FULL or first["wg_status"] != "G":
            raise RoadFailed(f"the first weighing is wrong: {first}")
        second = weigh(EMPTY, lambda row: row["wg_nr"] == first["wg_nr"] and row["wg_status"] == "V", asks=False)
        log(f"second {second['wg_nr']}: {second['wg_wg1a']} - {second['wg_wg2a']} kg")
        if float(second["wg_wg2a"]) != EMPTY or float(second["wg_netto"]) != FULL - EMPTY:
            raise RoadFailed(f"the second weighing is wrong: {second}")
        desk.expect_idle()


run(road)
