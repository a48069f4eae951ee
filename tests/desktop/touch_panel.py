"""The touch display of bridge 1 in the simulator, as its driver uses it, and the roads that several of the touch
display's roads share."""

import re

from desk import RoadFailed, log, modbus_rtu, wait_for

LEFT, NEXT_LOAD = "LEFT-1", 16000
RESET_COIL = 16  # of the demo's panel, which the program switches on when a cycle is done


class Panel:
    """The simulated panel of touch display 1, as its driver uses it."""

    def __init__(self, desk, sim):
        self.desk, self.sim = desk, sim

    def line(self, caption):
        """The text beside a caption of the panel's page."""
        self.desk.show_tab(self.sim, "Touchdisplay 1")
        label = self.sim.find(role="label", name=caption)
        y = label.extents()[1]
        return next((node.name for node in self.sim.all(role="label") if node.extents()[1] == y and node is not label
                     and node.name != caption), "")

    def screen(self):
        return self.line("Scherm")

    def message(self):
        return self.line("Melding")

    def press(self, button, after=None):
        """Presses a panel button once the program has put the panel on the screen that asks for it."""
        if after is not None:
            self.await_screen(after)
        self.desk.show_tab(self.sim, "Touchdisplay 1")
        # The bridge's page has buttons of the same names (its keypad's Annuleren): the panel's stand right of it.
        left = self.sim.find(role="label", name="Scherm").extents()[0]
        self.sim.button(button)
        self.desk.click(next(node for node in self.sim.all(role="push button", name=button)
                             if node.extents()[0] >= left))

    def await_screen(self, number, timeout=20):
        wait_for(f"the panel's screen {number}", lambda: self.screen() == str(number), timeout)

    def type(self, caption, text):
        self.desk.show_tab(self.sim, "Touchdisplay 1")
        self.desk.fill(self.sim.field(caption), text)

    def resets(self):
        return self.desk.journal("COM4").count(modbus_rtu(1, 0x05, [0, RESET_COIL - 1, 0xFF, 0]))

    def await_reset(self, before, what, timeout=30):
        wait_for(what, lambda: self.resets() > before, timeout)

    def await_message(self, text, timeout=20):
        wait_for(f"the message {text!r} on the panel", lambda: self.message().startswith(text), timeout)


def stand_on(desk, main, kg):
    desk.drive_on(1, kg)
    wait_for(f"{kg} kg on bridge 1", lambda: main.all(role="filler", name=re.compile(rf"^{kg} kg (Stabiel|Stable)")), 30)


def toggle(desk, caption, on):
    desk.show_tab(desk.simulator, "Weegbrug 1")
    box = min(desk.simulator.all(role="check box", name=caption), key=lambda node: node.extents()[0])
    if box.checked != on:
        desk.click(box)


def dock_shows(main, status, timeout=3):
    """Waits for the dock's touch display window to name the station's state `status`; fails saying what it shows."""
    touch = main.find(role="frame", name=re.compile(r"^TouchDisplay "))
    try:
        wait_for(f"{status!r} in the dock", lambda: touch.all(test=lambda node: status in (node.name + node.text)),
                 timeout)
    except RoadFailed:
        shown = [text for node in touch.all() if (text := (node.text or node.name).strip())]
        raise RoadFailed(f"the dock shows {shown}, not {status!r}") from None


def to_product(panel, plate):
    panel.press("Start")
    panel.press("1ste weging", after=1)
    panel.await_screen(3)
    panel.type("Nummerplaat", plate)
    panel.press("Nummerplaat OK")
    panel.await_screen(4)


def weigh_in(desk, main, panel, plate, kg, customer):
    """A first weighing from the start to the panel's reset; the row it stored."""
    before = desk.last_row("weeg2")
    stand_on(desk, main, kg)
    resets = panel.resets()
    to_product(panel, plate)
    panel.press("Produkt OK")
    panel.press("Transporteur OK", after=5)
    panel.await_screen(6)
    panel.type("Klantnummer", str(int(customer)))
    panel.press("Klant uit lijst")
    panel.await_reset(resets, f"the panel's reset after {plate}'s first weighing")
    rows = wait_for(f"{plate}'s first weighing", lambda: desk.rows("select * from weeg2 where row_id > ?", before), 10)
    if len(rows) != 1 or rows[0]["wg_nrplaat"] != plate or float(rows[0]["wg_wg1a"]) != kg \
            or rows[0]["wg_klt"] != customer:
        raise RoadFailed(f"{plate}'s first weighing stored wrong: {rows}")
    log(f"first weighing {rows[0]['wg_nr']}: {kg} kg of {plate}, customer {customer}")
    return rows[0]


def drive_off(desk, main, panel, empty, awaiting, language, next_plate):
    """LEFT-1 drives off at the product screen; the next truck is weighed as his own. While the panel tells him, the
    dock names the wait for the message's acknowledgement (`awaiting`), for the time that the site gives a message."""
    before = desk.last_row("weeg2")
    stand_on(desk, main, 24000)
    resets = panel.resets()
    to_product(panel, LEFT)
    desk.click(desk.simulator.button("Afrijden"))
    panel.await_message(empty)
    dock_shows(main, awaiting)
    desk.picture(f"drive-off-{language}")
    log(f"{language}: the panel says {panel.message()!r} and the dock {awaiting!r}")
    # Nobody acknowledges it: the panel goes back to its start by itself.
    panel.await_reset(resets, "the panel's reset without the driver", 30)
    left = desk.rows("select * from weeg2 where row_id > ?", before)
    if left:
        raise RoadFailed(f"the truck that left was weighed: {left}")
    weigh_in(desk, main, panel, next_plate, NEXT_LOAD, "000002")
    desk.click(desk.simulator.button("Afrijden"))


def offered_second(desk, main, panel, plate, kg):
    """A first weighing asked for a plate with an open one is offered its second, which completes that one."""
    open_ones = desk.rows("select * from weeg2 where wg_nrplaat = ? and wg_status = 'G'", plate)
    if len(open_ones) != 1:
        raise RoadFailed(f"{plate} has {len(open_ones)} open first weighings, not one")
    stand_on(desk, main, kg)
    resets = panel.resets()
    panel.press("Start")
    panel.press("1ste weging", after=1)
    panel.await_screen(3)
    panel.type("Nummerplaat", plate)
    panel.press("Nummerplaat OK")
    panel.await_screen(2)
    shown = panel.line("Weegnr")
    field = panel.sim.field("Weegnr").text
    if int(field or 0) != int(open_ones[0]["wg_nr"]):
        raise RoadFailed(f"the weighing number screen offers {field!r}, not {open_ones[0]['wg_nr']} ({shown!r})")
    desk.picture(f"offered-second-{plate}")
    panel.press("Weegnr OK")
    panel.await_reset(resets, f"the panel's reset after {plate}'s second weighing")
    rows = desk.rows("select * from weeg2 where wg_nrplaat = ?", plate)
    if len(rows) != 1 or rows[0]["wg_status"] != "V" or float(rows[0]["wg_netto"]) != abs(NEXT_LOAD - kg):
        raise RoadFailed(f"{plate}'s offered second weighing stored wrong: {rows}")
    log(f"{plate}: offered its open weighing {rows[0]['wg_nr']}, completed at {kg} kg, net {rows[0]['wg_netto']}")
    desk.click(desk.simulator.button("Afrijden"))


def cancel_restless(desk, main, panel, reading, plate):
    """Annuleren while the weight does not settle stores nothing, and the next driver weighs."""
    before = desk.last_row("weeg2")
    stand_on(desk, main, 21000)
    toggle(desk, "Gewicht blijft bewegen", True)
    resets = panel.resets()
    to_product(panel, plate)
    panel.press("Produkt OK")
    panel.press("Transporteur OK", after=5)
    panel.press("Klant uit lijst", after=6)
    touch = main.find(role="frame", name=re.compile(r"^TouchDisplay "))
    wait_for("the dock at the reading", lambda: touch.all(
        test=lambda node: reading in (node.name + node.text)), 20)
    desk.picture("reading-restless")
    panel.press("Annuleren")
    panel.await_reset(resets, "the panel's reset after Annuleren")
    toggle(desk, "Gewicht blijft bewegen", False)
    if desk.rows("select * from weeg2 where row_id > ?", before):
        raise RoadFailed("the cancelled reading stored a weighing")
    weigh_in(desk, main, panel, plate + "B", 21000, "000001")
    desk.click(desk.simulator.button("Afrijden"))


def leave_restless(desk, main, panel, reading, empty, plate):
    """A truck whose weight does not settle drives off while it is read. The bridge reads -20 to +20 kg, never stable,
    and the panel says at once that the bridge is empty; the truck that then drives on and stands still is not stored
    under the plate of the one that left."""
    before = desk.last_row("weeg2")
    stand_on(desk, main, 24000)
    toggle(desk, "Gewicht blijft bewegen", True)
    resets = panel.resets()
    to_product(panel, plate)
    panel.press("Produkt OK")
    panel.press("Transporteur OK", after=5)
    panel.press("Klant uit lijst", after=6)
    dock_shows(main, reading, 20)
    desk.click(desk.simulator.button("Afrijden"))
    panel.await_message(empty, 15)
    desk.picture(f"left-restless-{plate}")
    log(f"{plate} left while its restless weight was read: the panel says {panel.message()!r}")
    toggle(desk, "Gewicht blijft bewegen", False)
    panel.await_reset(resets, "the panel's reset after the truck that left", 30)
    stand_on(desk, main, 19000)
    stored = desk.rows("select * from weeg2 where row_id > ?", before)
    if stored:
        raise RoadFailed(f"the next truck was stored for {plate}: {stored}")
    desk.click(desk.simulator.button("Afrijden"))


def unanswered(desk, main, panel, timed_out, seconds):
    """A driver who stops answering at the product screen is timed out after the site's time."""
    stand_on(desk, main, 18000)
    resets = panel.resets()
    to_product(panel, "1-SLP-180")
    panel.await_message(timed_out, seconds + 10)
    desk.picture("timed-out")
    panel.await_reset(resets, "the panel's reset after the time-out", 20)
    log(f"unanswered: {timed_out!r} after the site's {seconds} s, then the start")


def cable_loose(desk, main, panel, off_line):
    """The bridge's cable comes loose at the product screen: the driver is told at once."""
    stand_on(desk, main, 18000)
    resets = panel.resets()
    to_product(panel, "1-CBL-180")
    toggle(desk, "Kabel los", True)
    panel.await_message(off_line, 40)
    desk.picture("cable-loose")
    toggle(desk, "Kabel los", False)
    panel.press("Melding gelezen")
    panel.await_reset(resets, "the panel's reset after the off-line bridge")
    log(f"cable loose at the product screen: {off_line!r} at once")
