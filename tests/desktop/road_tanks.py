"""Tank loading: a truck on bridge 1 is filled with product 12 and water by the loading controller, and weighed out.

The operator fills in the loading screen and presses Start; the screen minimises itself and the tank status comes
forward, where the operator starts the dosing. Once the controller has filled the truck, the screen comes back with
the loading booked, and the second weighing completes it.
"""

import re

from desk import Desk, RoadFailed, log, modbus_ascii, run, wait_for

PLATE = "1-HZP-305"
EMPTY = 14000
PRODUCT, WATER = 15000, 2000


def words(value):
    return f"{value:04X}"


def shown(screen):
    """A minimised screen hides what is in it."""
    return bool(screen.all(role="push button", name="Weeg"))


def road():
    with Desk("tanks") as desk:
        desk.admin("create", "DEMO", "--tanks")
        sim = desk.start_simulator("--loading-controllers")
        before = desk.rows("select coalesce(max(row_id), 0) as last from weeg")[0]["last"]
        program = desk.start_program()
        main = desk.window(program, re.compile(r"^Quendral - "))
        main.find(role="filler", name=re.compile(r"kg Stabiel"))  # the bridges are polled

        # The empty truck drives onto bridge 1.
        desk.fill(sim.find(role="spin button"), str(EMPTY))
        desk.click(sim.button("Oprijden"))
        wait_for("the bridge's weight on the station", lambda: main.all(
            role="filler", name=re.compile(rf"^{EMPTY} kg Stabiel")))

        station = main.find(role="frame", name=re.compile(r"^Weegbrug 1 "))
        desk.click(station.button("1"))
        screen = main.find(role="frame", name=re.compile(r"^Weeg.*Weegbrug 1"))
        desk.click(screen.find(role="check box", name="Afvoer"))
        desk.fill(screen.field("Nummerplaat"), PLATE)
        desk.key("Return")
        desk.answer(program, "Nee", "tarra")
        desk.fill(screen.field("Produkt 1"), "12")
        desk.key("Tab")
        wait_for("the tank's description", lambda: screen.field("Produkt 1", 1).text.strip())
        desk.fill(screen.field("Produkt 1", 2), str(PRODUCT))
        desk.key("Tab")
        desk.fill(screen.field("Water"), str(WATER))
        desk.key("Tab")
        desk.fill(screen.field("Landcode"), "BE")
        desk.key("Tab")
        desk.picture("screen")
        desk.click(screen.button("Start"))
        desk.answer(program, "Ja", "Nettogewicht")

        # The order goes to the controller behind indicator 1. What the wire carries is asked first: a program that
        # is caught in its own windows answers the accessibility bus no more than it polls.
        naval = desk.rows("select qt_naval from kalmuren_tank where qt_code = '000012'")[0]["qt_naval"]
        first_coil = desk.rows("select ad_firstcoil from aanduid order by rowid limit 1")[0]["ad_firstcoil"] or 0
        clear = modbus_ascii(1, 0x10, ["0002", "000E", "1C"] + ["0000"] * 14)
        order = modbus_ascii(1, 0x10, ["0009", "0006", "0C", words(WATER), words(PRODUCT), "0000", words(int(naval)),
                                       "0001", "000C"])

        def coil(number, on):
            return modbus_ascii(1, 0x0F, [words(number - 1 + first_coil), "0001", "01", "01" if on else "00"])

        desk.expect_heard("COM1", clear, coil(19, True), coil(20, True), coil(19, False), coil(20, False), order)
        log("the order reached the controller")
        tanks = main.find(role="frame", name="Status tanks")
        wait_for("the loading screen to be minimised", lambda: not shown(screen), 10)

        # The operator starts the product and the water.
        def starts():
            found = [node for node in tanks.all(role="push button", name="Start") if node.enabled]
            return sorted(found, key=lambda node: node.extents()[1]) if len(found) == 2 else None

        product_start, water_start = wait_for("the two Start buttons of bridge 1", starts, 30)
        desk.picture("tanks")
        desk.click(product_start)
        desk.click(water_start)
        desk.expect_heard("COM1", order, coil(22, True), coil(21, True))

        # Filled, the loading is booked and the screen comes back.
        wait_for("the loading screen to come back", lambda: shown(screen), 60)
        filled = screen.field("Reeds Gevuld")
        wait_for("the filled quantity", lambda: filled.text.strip().replace(".", "").replace(",", "") == str(
            PRODUCT + WATER), 10)
        desk.picture("booked")
        desk.click(screen.button("Weeg"))
        wait_for("the weighing to be stored", lambda: desk.rows(
            "select * from weeg where row_id > ? and wg_status = 'V'", before), 30)

        weighing = desk.rows("select * from weeg where row_id > ?", before)
        if len(weighing) != 1:
            raise RoadFailed(f"{len(weighing)} new weighings, not one")
        weighing = weighing[0]
        load = desk.rows("select * from kalmuren_weeg where wg_code = ?", weighing["wg_code"])[0]
        log(f"stored: first {weighing['wg_wg1a']}, second {weighing['wg_wg2a']}, net {weighing['wg_netto']}, "
            f"filled {load['wg_kalmuren_hoeveelheid_gevuld']}")
        checks = {
            "plate": weighing["wg_nrplaat"] == PLATE,
            "first weight, the controller's tare": float(weighing["wg_wg1a"]) == EMPTY,
            "gross": float(weighing["wg_bruto"]) == float(weighing["wg_wg2a"]) >= EMPTY + PRODUCT + WATER,
            "net": float(weighing["wg_netto"]) == float(weighing["wg_bruto"]) - float(weighing["wg_tarra"]),
            "filled": float(load["wg_kalmuren_hoeveelheid_gevuld"]) == PRODUCT + WATER,
            "order emptied": not (load["wg_kalmuren_tank1"] or "").strip() and not float(
                load["wg_kalmuren_water_hoeveelheid"] or 0),
            "history": "[12] -> " in (load["wg_kalmuren_laadhistoriek"] or "") and "Water [" in (
                load["wg_kalmuren_laadhistoriek"] or ""),
        }
        wrong = [what for what, holds in checks.items() if not holds]
        if wrong:
            raise RoadFailed("stored wrong: " + ", ".join(wrong) + f" in {weighing} and {load}")
        desk.picture("stored")
        desk.expect_idle()


run(road)
