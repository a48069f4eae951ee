"""Two workstations on one dossier whose ports.ini reach one TCP indicator, the simulator's, which serves each client
as a converter does.

POST1 starts first and serves the bridges. POST2's dock says which workstation serves each and shows no weight;
its operator opens the weighing screen of bridge 2, which shows no weight either, presses Weeg, and is told that POST1
serves it, with nothing stored. POST1 is killed with SIGKILL; within seconds POST2 serves both bridges, bridge 1 on
the serial port that POST1 held as well, shows the weight of the truck on bridge 2 and weighs it, once.
"""

import os
import re
import signal
import time

from desk import RoadFailed, Workstation, log, wait_for

FIRST, SECOND = "POST1", "POST2"
BRIDGE, PLATE, LOAD = 2, "1-TWO-222", 22000
TAKES_OVER = 10  # seconds: the hold is asked for again every 3 s, and a killed program's lock goes with it


def name_first_workstation(desk):
    with open(os.path.join(desk.programs, "tmq.ini"), "a") as ini:
        ini.write(f"machine={FIRST}\n")


def prepare_second_workstation(desk):
    """Once the simulator has written its ports into the desk's ports.ini."""
    desk.admin("set", "DEMO", "__communicatie_autostart", ".T.", "--workstation", SECOND)
    return Workstation(desk, SECOND)


def weight_shown(station, kg):
    return station.all(role="filler", name=re.compile(rf"^{kg} kg "))


def served_elsewhere(desk, main, texts):
    """Each bridge of the dock names the workstation that serves it, and shows no weight."""
    for bridge in (1, 2):
        station = desk.station(main, bridge)
        wait_for(f"bridge {bridge} served by {FIRST}", lambda: station.all(name=texts["served"](bridge)), 30)
        if station.all(role="filler", name=re.compile(r"\d kg")):
            raise RoadFailed(f"bridge {bridge} shows a weight that it does not read: "
                             f"{[node.name for node in station.all(role='filler')]}")
    log(f"{SECOND}'s dock: " + "; ".join(node.name for bridge in (1, 2) for node in desk.station(main, bridge).all(
        name=texts["served"](bridge))))


def open_weighing_screen(desk, main, texts):
    desk.click(desk.station(main, BRIDGE).button("1"))
    screen = main.find(role="frame", name=re.compile(rf"^{texts['screen']}.*Weegbrug {BRIDGE}"))
    desk.fill(screen.field(texts["plate"]), PLATE)
    desk.key("Return")
    desk.fill(screen.field(texts["product"]), "101")
    desk.key("Tab")
    return screen


def press_weigh(desk, screen, texts):
    """With its key, as the screen says beside its button: the ports that this workstation cannot open, since the
    other holds them, are listed in a tip that may stand over the button."""
    desk.bring_forward(screen.field(texts["plate"]))
    desk.key("Next")


def two_workstations(desk, texts, stored):
    """Drives the road on a desk whose dossier is made and whose first workstation is named; `stored(sql, *values)`
    reads the dossier."""
    desk.start_simulator()
    second_workstation = prepare_second_workstation(desk)
    before = stored("select coalesce(max(row_id), 0) as last from weeg")[0]["last"]

    desk.start_program()
    first, first_process = desk.main_window(), desk.program_process
    desk.drive_on(BRIDGE, LOAD)
    wait_for(f"{LOAD} kg on {FIRST}'s bridge {BRIDGE}", lambda: weight_shown(desk.station(first, BRIDGE), LOAD), 30)

    desk.start_program(workstation=second_workstation)
    second = desk.main_window(weighing=False)
    served_elsewhere(desk, second, texts)
    desk.picture("second_served_elsewhere")

    screen = open_weighing_screen(desk, second, texts)
    screen.find(role="label", name=texts["elsewhere"])
    if screen.all(role="label", name=re.compile(r"^\d+ kg$")):
        raise RoadFailed(f"{SECOND}'s weighing screen shows a weight that it does not read")
    press_weigh(desk, screen, texts)
    desk.picture("second_refused")
    desk.answer(desk.program, "OK", texts["refused"])
    time.sleep(2)
    if stored("select * from weeg where row_id > ?", before):
        raise RoadFailed(f"{SECOND} weighed on a bridge that {FIRST} serves")
    log(f"{SECOND}'s operator was told that {FIRST} serves bridge {BRIDGE}; nothing stored")

    os.killpg(first_process.pid, signal.SIGKILL)
    first_process.wait()  # as the desktop that started it does, so that its locks name no process
    killed = time.monotonic()
    wait_for(f"{SECOND} to serve bridge {BRIDGE}", lambda: weight_shown(desk.station(second, BRIDGE), LOAD),
             TAKES_OVER + 5)
    took = time.monotonic() - killed
    log(f"{SECOND} serves bridge {BRIDGE} {took:.1f} s after {FIRST} was killed")
    # Bridge 1's indicator is on a serial port of this machine, which the first held too.
    wait_for(f"{SECOND} to serve bridge 1", lambda: desk.station(second, 1).all(
        role="filler", name=re.compile(r"^\d+ kg ")), TAKES_OVER + 5)
    log(f"{SECOND} serves bridge 1, on the serial port that {FIRST} held, {time.monotonic() - killed:.1f} s after")
    if time.monotonic() - killed > TAKES_OVER:
        raise RoadFailed(f"{SECOND} took {time.monotonic() - killed:.0f} s to serve the bridges of a killed workstation")
    desk.picture("second_serves")

    press_weigh(desk, screen, texts)
    weighed = wait_for("the weighing on bridge 2", lambda: stored(
        "select * from weeg where row_id > ? and wg_nrplaat = ?", before, PLATE), 30)
    time.sleep(2)
    weighed = stored("select * from weeg where row_id > ?", before)
    if len(weighed) != 1 or float(weighed[0]["wg_wg1a"]) != LOAD or weighed[0]["wg_weegbrug"] != str(BRIDGE):
        raise RoadFailed(f"the truck is stored wrong, or more than once: {weighed}")
    log(f"{SECOND} weighed {PLATE} once: weighing {weighed[0]['wg_nr']}, {weighed[0]['wg_wg1a']} kg")
    desk.expect_idle()
