"""Two workstations on one dossier on a PostgreSQL server, in French: see two_workstations.py."""

import re

from desk import Desk, run
from server import Server, reading
from two_workstations import name_first_workstation, two_workstations

FRENCH = {
    "served": lambda bridge: re.compile(rf" kg Autre poste Le pont-bascule {bridge} est géré par le poste POST1$"),
    "refused": "Le pont-bascule 2 est géré par le poste POST1 : on ne pèse pas ici.",
    "elsewhere": "Autre poste",
    "screen": "Pesée", "plate": "Plaque", "product": "Produit",
}


def road():
    with Desk("two_workstations_server") as desk:
        server = Server(desk)
        name_first_workstation(desk)
        desk.admin("create", "DEMO", "--demo", "--postgres", server.create("demo"))
        desk.admin("set", "DEMO", "ms_taal", "F")
        two_workstations(desk, FRENCH, reading(server, "demo"))


run(road)
