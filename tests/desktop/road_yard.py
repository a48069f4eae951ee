"""The yard with its gate: a truck comes in with badge and PIN, is weighed full on the way in and empty on the way
out, all at the yard's six badge terminals, and leaves through the gate again.

The program that carries the site's name (DRAVO) runs the yard's cycles. In the simulator the driver presents the
badge and types the PIN at the gate, the gate opens and closes by itself, the truck stands at barrier 1 and then in
position on the bridge, and presents the badge at the bridge's IN side; on the way out at its OUT side, and at the
gate out. The weighings go straight into weeg, and the net into the day's stock.
"""

import re

from desk import Desk, RoadFailed, log, run, wait_for

BADGE, PIN, PLATE = "000101", "1234", "1-KDR-482"
FULL, EMPTY = 32000, 12000


def road():
    with Desk("yard") as desk:
        desk.admin("create", "DEMO", "--yard")
        with open(f"{desk.programs}/tmq.ini", "a") as ini:
            ini.write("progname=DRAVO\n")
        sim = desk.start_simulator("--yard")
        before = desk.last_row()
        desk.start_program()
        main = desk.main_window()
        main.find(role="label", name="Badge communicatie")

        def yard(what):
            """What the yard page says of the gate, the barriers and the lights, in that order."""
            desk.show_tab(sim, "Terrein")
            labels = [(node.name, node.extents()) for node in sim.all(role="label")]
            y = next(box[1] for name, box in labels if name == what)
            return min((box[0], name) for name, box in labels if box[1] == y and name != what)[1]

        def at_terminal(n, badge, keys=None):
            desk.show_tab(sim, f"Badgelezer {n}")
            fields = [node for node in sim.all(role="text") if node.text == "000001" or node.text == badge]
            desk.fill(fields[0], badge)
            desk.click(sim.button("Badge aanbieden"))
            if keys is not None:
                keypad = wait_for("the terminal's keypad", lambda: [
                    node for node in sim.all(role="text") if node.enabled and node.extents()[1] > fields[0].extents()[1]
                    and node.extents()[0] >= fields[0].extents()[0] - 5], 20)[0]
                desk.fill(keypad, keys)
                desk.click(sim.button("OK"))

        def truck(check, on):
            desk.show_tab(sim, "Terrein")
            box = sim.find(role="check box", name=check)
            if box.checked != on:
                desk.click(box)

        # In: badge and PIN at the gate, which opens and closes by itself.
        at_terminal(1, BADGE, PIN)
        wait_for("the gate to open", lambda: yard("Poort") != "Dicht", 20)
        desk.picture("gate")
        wait_for("the gate to close", lambda: yard("Poort") == "Dicht", 40)
        truck("Aan slagboom 1", True)
        wait_for("barrier 1 to open", lambda: yard("Slagboom 1") != "Dicht", 20)
        truck("Aan slagboom 1", False)
        desk.drive_on(1, FULL)
        truck("In positie op de weegbrug", True)
        at_terminal(2, BADGE)
        first = wait_for("the first weighing", lambda: desk.rows("select * from weeg where row_id > ?", before), 30)[0]
        if float(first["wg_wg1a"]) != FULL or first["wg_nrplaat"] != PLATE or first["wg_badge"] != BADGE:
            raise RoadFailed(f"first weighing stored wrong: {first}")
        log(f"first weighing {first['wg_code']}: {first['wg_wg1a']} kg")

        # Out: off the bridge, back on from the yard side, badge at the bridge's OUT side and at the gate out.
        truck("In positie op de weegbrug", False)
        desk.click(sim.button("Afrijden"))
        wait_for("the empty bridge", lambda: main.all(role="filler", name=re.compile(r"^0 kg ")), 20)
        desk.drive_on(1, EMPTY)
        truck("In positie op de weegbrug", True)
        wait_for("the truck on the bridge", lambda: main.all(role="filler", name=re.compile(rf"^{EMPTY} kg ")), 20)
        at_terminal(4, BADGE)
        done = wait_for("the second weighing", lambda: desk.rows(
            "select * from weeg where row_id > ? and wg_status = 'V'", before), 30)
        log(f"second weighing: {done[0]['wg_wg1a']} - {done[0]['wg_wg2a']} = {done[0]['wg_netto']}")
        if (len(done) != 1 or done[0]["wg_code"] != first["wg_code"] or float(done[0]["wg_wg2a"]) != EMPTY
                or float(done[0]["wg_netto"]) != FULL - EMPTY):
            raise RoadFailed(f"second weighing stored wrong: {done}")
        stock = desk.rows("select * from stock where st_dat = date('now', 'localtime')")
        card = desk.rows("select * from badges where bd_badgenr = ?", BADGE)[0]
        if not stock or float(stock[0]["st_lossen"]) != FULL - EMPTY or card["bd_weging"] != 3:
            raise RoadFailed(f"the day's stock {stock} or the card {card} is wrong")
        desk.expect_heard("COM2", f"NET {FULL - EMPTY} kg")  # on the display of the bridge's OUT side
        desk.picture("weighed")
        log("the net reached the terminal")

        truck("In positie op de weegbrug", False)
        desk.click(sim.button("Afrijden"))
        at_terminal(5, BADGE)
        # The gate opens, and once it has closed behind the truck the card is outside the yard again.
        wait_for("the card to be outside the yard", lambda: desk.rows(
            "select bd_weging from badges where bd_badgenr = ?", BADGE)[0]["bd_weging"] == 4, 60)
        if yard("Poort") != "Dicht":
            raise RoadFailed("the gate stays open")
        desk.expect_idle()


run(road)
