"""Ports that do not open at the start, said at the foot of the main window for as long as they last.

Four starts of the demo: bridge 1's port missing from ports.ini and the touch display's a folder, in Dutch; then bridge
1's port a device that does not exist, in French; then the badge readers set on bridge 1's port, in French and in
Dutch, where the program names the bridge that holds that port. Each time the program writes what is wrong in red on
its status line, beside the date and the dossier, where it stays after the other windows of the start have come and
the notices have gone; bridge 2 weighs meanwhile.
"""

import os
import re
import time

from desk import Desk, RoadFailed, log, run, wait_for

LOAD = 21340


def rewrite_ports(desk, **devices):
    """Gives ports.ini's lines of these ports these devices; None leaves a port out."""
    path = os.path.join(desk.programs, "ports.ini")
    with open(path) as lines:
        kept = [line for line in lines if line.split("=", 1)[0] not in devices]
    kept += [f"{port}={device}\n" for port, device in devices.items() if device is not None]
    with open(path, "w") as lines:
        lines.writelines(kept)


def said_at_the_foot(desk, main, texts):
    """Waits past the notices of the start, and finds each text on a label along the bottom of the main window."""
    time.sleep(15)
    x, y, width, height = main.extents()
    for text in texts:
        def at_the_foot():
            return [node for node in main.all(role="label", name=re.compile(re.escape(text))) if node.showing
                    and node.extents()[1] >= y + height - 40 and node.extents()[2] > 0]

        found = wait_for(f"{text!r} at the foot of the main window", at_the_foot, 10)
        log(f"said at the foot: {found[0].name!r} at {found[0].extents()}")


def start(desk, texts, picture):
    program = desk.start_program()
    main = desk.window(program, re.compile(r"^Quendral - "), 60)
    said_at_the_foot(desk, main, texts)
    desk.picture(picture)
    desk.drive_on(2, LOAD)
    wait_for("the weight of bridge 2", lambda: main.all(role="filler", name=re.compile(rf"^{LOAD} kg ")), 30)
    desk.stop(desk.program_process)
    desk.drive_on(2, 0)


def road():
    with Desk("port_troubles") as desk:
        desk.admin("create", "DEMO", "--demo")
        desk.start_simulator()
        ports_ini = os.path.join(desk.programs, "ports.ini")
        with open(ports_ini) as lines:
            ports = lines.read()
        folder = os.path.join(desk.folder, "a-folder")
        os.makedirs(folder)
        rewrite_ports(desk, COM1=None, COM4=folder)
        start(desk, ["COM1: poort staat niet in ports.ini", "COM4 ("], "dutch")

        desk.admin("set", "DEMO", "ms_taal", "F")
        rewrite_ports(desk, COM1="/dev/quendral-no-such-port", COM4=None)
        start(desk, ["le port n'existe pas", "COM4: le port est absent de ports.ini"], "french")

        # Two lanes set on one port: the badge readers on the port that bridge 1 holds.
        with open(ports_ini, "w") as lines:
            lines.write(ports)
        desk.admin("set", "DEMO", "badgeport", "1")
        start(desk, ["): le port est utilisé par Weegbrug 1"], "held_french")
        desk.admin("set", "DEMO", "ms_taal", "N")
        start(desk, ["): poort is in gebruik door Weegbrug 1"], "held_dutch")


run(road)
