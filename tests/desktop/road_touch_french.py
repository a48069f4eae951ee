"""The touch display in French: the program speaks French, and so does the card that a start on the panel uses.

A driver types his plate LEFT-1, reaches the product screen and drives off: the panel says "Le pont est vide", goes
back to its start by itself, and the next truck's driver weighs his own truck; asking for a first weighing again, he
is offered the second of his open one. A driver who stops answering reads "Délai dépassé" after the site's time, and
the panel starts again. A cancel while the weight does not settle stores nothing, and the next driver weighs. A
bridge whose cable comes loose at the product screen is said at once, "Bascule hors ligne", and not only after the
last entry.
"""

import os
import sqlite3

from desk import Desk, run
from touch_panel import (Panel, cable_loose, cancel_restless, drive_off, leave_restless, offered_second,
                         unanswered)

TIMEOUT = 15  # seconds that the site gives the driver on each screen


def road():
    with Desk("touch_french") as desk:
        desk.admin("create", "DEMO", "--demo")
        desk.admin("set", "DEMO", "ms_taal", "F")
        desk.admin("set", "DEMO", "timeoutkeyboard", str(TIMEOUT))
        with sqlite3.connect(os.path.join(desk.programs, "DEMO.DOS", "DATA", "velton.db")) as dossier:
            dossier.execute("update badges set bd_taal = 'F' where bd_badgenr = '999999'")
        dossier.close()
        sim = desk.start_simulator()
        desk.start_program()
        main = desk.main_window()
        panel = Panel(desk, sim)
        drive_off(desk, main, panel, "Le pont est vide", "Attente de la confirmation du message", "french", "1-NXT-161")
        offered_second(desk, main, panel, "1-NXT-161", 6000)
        unanswered(desk, main, panel, "Délai dépassé", TIMEOUT)
        cancel_restless(desk, main, panel, "Lecture du poids", "1-CNC-310")
        leave_restless(desk, main, panel, "Lecture du poids", "Le pont est vide", "LEFT-FR3")
        cable_loose(desk, main, panel, "Bascule hors ligne")
        desk.expect_idle()


run(road)
