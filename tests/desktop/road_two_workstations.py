"""Two workstations on one embedded dossier, in Dutch: see two_workstations.py."""

import re

from desk import Desk, run
from two_workstations import name_first_workstation, two_workstations

DUTCH = {
    "served": lambda bridge: re.compile(rf" kg Andere werkpost Weegbrug {bridge} wordt bediend door werkpost POST1$"),
    "refused": "Weegbrug 2 wordt bediend door werkpost POST1: hier wordt er niet gewogen.",
    "elsewhere": "Andere werkpost",
    "screen": "Weeg", "plate": "Nummerplaat", "product": "Produkt",
}


def road():
    with Desk("two_workstations") as desk:
        name_first_workstation(desk)
        desk.admin("create", "DEMO", "--demo")
        two_workstations(desk, DUTCH, desk.rows)


run(road)
