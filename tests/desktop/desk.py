"""The program and the simulator on a virtual screen of their own, driven as a user drives them.

A `Desk` starts an X server on a free display, a window manager, a private D-Bus session with its accessibility bus,
and then the simulator and the program with a program folder and a home of their own. Windows, buttons and fields
are found in the accessibility tree, where they are on the screen, and are used through real mouse and key events
(xdotool). Everything it started is ended when the road ends, whatever the outcome.

A road is a script that uses one desk:

    with Desk("tanks") as desk:
        desk.admin("create", "DEMO", "--tanks")
        desk.start_simulator("--loading-controllers")
        desk.start_program()
        desk.click(desk.program.button("Afvoer"))
        ...
        desk.expect_idle()
"""

import os
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import traceback

SKIP = 77  # what ctest takes for a test that could not run here

BIN = os.environ.get("QUENDRAL_BIN", os.path.join(os.path.dirname(__file__), "..", "..", "build", "bin"))
SCREEN = (1366, 768)


def skip(why):
    print("SKIPPED: " + why, flush=True)
    sys.exit(SKIP)


def log(text):
    print(time.strftime("%H:%M:%S ") + text, flush=True)


class RoadFailed(Exception):
    pass


def wait_for(what, test, timeout=20.0, every=0.2):
    """Returns the first true result of `test()`, or fails after `timeout` seconds, saying what it waited for."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            result = test()
            if result:
                return result
        except Exception as error:  # the tree changes under the search: try again
            last_error = error
        if time.monotonic() > deadline:
            detail = f" (last: {last_error!r})" if last_error else ""
            raise RoadFailed(f"waited {timeout:.0f} s in vain for {what}{detail}")
        time.sleep(every)


class Node:
    """One object of an application's accessibility tree."""

    def __init__(self, accessible):
        self.accessible = accessible

    @property
    def name(self):
        return self.accessible.get_name() or ""

    @property
    def role(self):
        return self.accessible.get_role_name() or ""

    @property
    def ident(self):
        try:
            return self.accessible.get_accessible_id() or ""
        except Exception:
            return ""

    def state(self, which):
        from gi.repository import Atspi

        return self.accessible.get_state_set().contains(getattr(Atspi.StateType, which.upper()))

    @property
    def showing(self):
        return self.state("visible")

    @property
    def enabled(self):
        return self.state("enabled")

    @property
    def checked(self):
        return self.state("checked")

    def children(self):
        result = []
        for index in range(self.accessible.get_child_count()):
            child = self.accessible.get_child_at_index(index)
            if child is not None:
                result.append(Node(child))
        return result

    def extents(self):
        """(x, y, width, height) on the screen."""
        from gi.repository import Atspi

        box = self.accessible.get_extents(Atspi.CoordType.SCREEN)
        return box.x, box.y, box.width, box.height

    def centre(self):
        x, y, width, height = self.extents()
        return x + width // 2, y + height // 2

    @property
    def text(self):
        try:
            text = self.accessible.get_text_iface()
            if text is not None:
                return text.get_text(0, text.get_character_count())
        except Exception:
            pass
        return ""

    @property
    def value(self):
        try:
            return self.accessible.get_value_iface().get_current_value()
        except Exception:
            return None

    def window(self):
        """The top-level window that holds this node."""
        node, parent = self.accessible, self.accessible.get_parent()
        while parent is not None and parent.get_role_name() != "application":
            node, parent = parent, parent.get_parent()
        return Node(node) if parent is not None else None

    def walk(self, depth=40):
        """This node and all below it that are showing, depth first."""
        yield self
        if depth == 0:
            return
        for child in self.children():
            # A subwindow that reaches past the edge of the main window says it is neither visible nor showing,
            # though what is in it says it is.
            if child.showing or child.role == "frame":
                yield from child.walk(depth - 1)

    def all(self, role=None, name=None, ident=None, test=None):
        found = []
        for node in self.walk():
            if role is not None and node.role != role:
                continue
            if name is not None and not matches(name, node.name):
                continue
            if ident is not None and not node.ident.endswith(ident):
                continue
            if test is not None and not test(node):
                continue
            found.append(node)
        return found

    def find(self, role=None, name=None, ident=None, test=None, timeout=20.0):
        """The one showing node that fits; waits for it."""

        def look():
            found = self.all(role, name, ident, test)
            return found[0] if found else None

        described = ", ".join(f"{key} {value!r}" for key, value in (("role", role), ("name", name), ("id", ident))
                              if value is not None)
        return wait_for(f"{described} in {self.name!r}", look, timeout)

    def field(self, caption, nth=0, timeout=20.0):
        """The field that a caption labels, as the eye finds it: the `nth` field to the right of the caption on its
        line (a key's code is the first, the name that it fills the second), or the field of that name."""

        def look():
            named = self.all(role="text", name=caption)
            if named and nth == 0:
                return named[0]
            for label in self.all(role="label", name=caption):
                x, y, width, height = label.extents()
                middle = y + height // 2
                beside = [node for node in self.all(test=lambda node: node.role in ("text", "spin button",
                                                                                       "combo box"))
                          if node.extents()[0] >= x + width and node.extents()[1] <= middle
                          <= node.extents()[1] + node.extents()[3]]
                beside.sort(key=lambda node: node.extents()[0])
                if len(beside) > nth:
                    return beside[nth]
            return None

        return wait_for(f"the field {caption!r} in {self.name!r}", look, timeout)

    def button(self, name, timeout=20.0):
        return self.find(role="push button", name=name, timeout=timeout)

    def __repr__(self):
        return f"<{self.role} {self.name!r} {self.ident!r}>"


def matches(pattern, name):
    if isinstance(pattern, re.Pattern):
        return pattern.search(name) is not None
    return name.replace("&", "") == pattern


class Desk:
    """One virtual workstation: display, window manager, buses, simulator and program."""

    def __init__(self, road):
        self.road = road
        self.processes = []
        self.folder = tempfile.mkdtemp(prefix=f"quendral-desktop-{road}-")
        self.home = os.path.join(self.folder, "home")
        self.programs = os.path.join(self.folder, "program")
        os.makedirs(self.home)
        os.makedirs(self.programs)
        self.journal_file = os.path.join(self.folder, "journal.txt")
        self.program_process = None
        self.env = dict(os.environ)
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR",
                     "SESSION_MANAGER", "QT_QPA_PLATFORM"):
            self.env.pop(name, None)
        runtime = os.path.join(self.folder, "run")
        os.makedirs(runtime, mode=0o700)
        self.env.update(HOME=self.home, USERPROFILE=self.home, QUENDRAL_HOME=self.programs, XDG_RUNTIME_DIR=runtime,
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", LANG="C.UTF-8")

    # The machine

    def __enter__(self):
        try:
            self.check_machine()
            self.start_display()
            self.start_buses()
            self.start_window_manager()
            self.connect_accessibility()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, kind, error, trace):
        if error is not None and not isinstance(error, SystemExit):
            self.report_failure(error, trace)
        self.close()
        return False

    def check_machine(self):
        needed = ["Xvfb", "openbox", "xdotool", "xprop", "dbus-daemon", "dbus-send", "import"]
        missing = [program for program in needed if shutil.which(program) is None]
        if missing:
            skip("this machine lacks " + ", ".join(missing) + " (see packages.txt)")
        try:
            import gi

            gi.require_version("Atspi", "2.0")
            from gi.repository import Atspi  # noqa: F401
        except (ImportError, ValueError) as error:
            skip(f"this Python has no Atspi ({error}); install python3-gi and gir1.2-atspi-2.0")
        for program in ("quendral", "quendral-admin", "quendral-sim"):
            if not os.access(os.path.join(BIN, program), os.X_OK):
                raise RoadFailed(f"{program} is not built in {BIN}")

    def start(self, arguments, name, env=None, **options):
        """Starts a process in a group of its own, so that all it starts ends with it."""
        output = open(os.path.join(self.folder, name + ".log"), "wb")
        process = subprocess.Popen(arguments, env=env or self.env, stdin=subprocess.DEVNULL, stdout=options.pop(
            "stdout", output), stderr=output, start_new_session=True, **options)
        process.log_name = name
        self.processes.append(process)
        return process

    def start_display(self):
        # From 50 up, so as to leave the displays of people's own servers alone; another run may take one meanwhile.
        for number in range(50, 200):
            if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
                continue
            process = self.start(["Xvfb", f":{number}", "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten",
                                  "tcp", "-noreset"], f"xvfb-{number}")
            socket = f"/tmp/.X11-unix/X{number}"
            deadline = time.monotonic() + 10
            while process.poll() is None and not self.holds_display(number, process) and time.monotonic() < deadline:
                time.sleep(0.05)
            # Another run that started a server on the same number at the same moment may have won it: the display is
            # ours only when its lock names our server.
            if process.poll() is None and self.holds_display(number, process) and os.path.exists(socket):
                self.env["DISPLAY"] = f":{number}"
                os.environ["DISPLAY"] = f":{number}"
                self.display = number
                return
            self.stop(process)
        raise RoadFailed("no free display between :50 and :199")

    @staticmethod
    def holds_display(number, process):
        try:
            with open(f"/tmp/.X{number}-lock") as lock:
                return int(lock.read().strip() or 0) == process.pid and os.path.exists(f"/tmp/.X11-unix/X{number}")
        except (OSError, ValueError):
            return False

    def start_buses(self):
        reader, writer = os.pipe()
        self.start(["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--print-address={writer}",
                    f"--address=unix:dir={self.folder}"], "dbus", pass_fds=(writer,))
        os.close(writer)
        with os.fdopen(reader) as addresses:
            address = addresses.readline().strip()
        if not address:
            raise RoadFailed("the D-Bus session did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        # The accessibility bus starts on the first question to it; start it now and wait, so that the programs
        # find it when they start.
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                        "org.a11y.Bus.GetAddress"], env=self.env, stdout=subprocess.DEVNULL, check=True, timeout=20)

    def start_window_manager(self):
        self.start(["openbox", "--sm-disable"], "openbox")

        def running():
            check = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env, capture_output=True,
                                   text=True)
            return "window id" in check.stdout

        wait_for("the window manager", running)

    def connect_accessibility(self):
        import gi

        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi

        Atspi.init()
        self.atspi = Atspi

    def stop(self, process, grace=3.0):
        if process.poll() is None:
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                process.wait(grace)
            except subprocess.TimeoutExpired:
                pass
        try:
            os.killpg(process.pid, signal.SIGKILL)  # what it started and left behind
        except (ProcessLookupError, PermissionError):
            pass
        if process.poll() is None:
            process.wait(5)

    def close(self):
        for process in reversed(self.processes):
            self.stop(process)
        self.processes.clear()
        if os.environ.get("QUENDRAL_DESKTOP_KEEP") or getattr(self, "failed", False):
            log(f"kept {self.folder}")
        else:
            shutil.rmtree(self.folder, ignore_errors=True)

    def report_failure(self, error, trace):
        self.failed = True
        log("FAILED: " + (str(error) or type(error).__name__))
        traceback.print_tb(trace)
        if self.program_process is not None and self.program_process.poll() is None:
            before, start = self.processor_seconds(self.program_process), time.monotonic()
            time.sleep(2)
            used = (self.processor_seconds(self.program_process) - before) / (time.monotonic() - start)
            log(f"the program used {used:.0%} of a processor over the last 2 s")
        picture = os.path.join(self.folder, "failed.png")
        subprocess.run(["import", "-window", "root", picture], env=self.env, capture_output=True, timeout=20)
        log(f"the screen is in {picture}")
        for process in self.processes:
            if process.log_name.startswith("quendral"):
                path = os.path.join(self.folder, process.log_name + ".log")
                with open(path, errors="replace") as text:
                    tail = text.read()[-3000:]
                if tail.strip():
                    print(f"--- end of {process.log_name}'s output ---\n{tail}", flush=True)

    def picture(self, name):
        """A picture of the screen in the desk's folder, or in QUENDRAL_DESKTOP_PICTURES when that is set."""
        folder = os.environ.get("QUENDRAL_DESKTOP_PICTURES", self.folder)
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, f"{self.road}-{name}.png")
        subprocess.run(["import", "-window", "root", path], env=self.env, capture_output=True, timeout=20)
        return path

    # The simulator and the program

    def admin(self, *arguments):
        done = subprocess.run([os.path.join(BIN, "quendral-admin"), *arguments], env=self.env, capture_output=True,
                              text=True, stdin=subprocess.DEVNULL, timeout=120)
        if done.returncode != 0:
            raise RoadFailed(f"quendral-admin {' '.join(arguments)} failed: {done.stderr or done.stdout}")
        return done.stdout

    def start_simulator(self, *arguments):
        """Starts the simulator with its journal, once it has written its ports into ports.ini."""
        process = self.start([os.path.join(BIN, "quendral-sim"), "--journal", self.journal_file, *arguments],
                             "quendral-sim", stdout=subprocess.PIPE)
        ports = process.stdout.readline().decode().strip()
        if not ports:
            raise RoadFailed("the simulator ended before it gave its ports")
        self.simulator_process = process
        self.simulator = self.application("quendral-sim")
        return self.simulator

    def start_program(self, *arguments, dossier="DEMO", user="DEMO", workstation=None):
        """Starts the program in the desk's program folder, or as another workstation (see `Workstation`). The last
        one started is `program`, which the desk's other steps use."""
        env, name = (workstation.env, "quendral-" + workstation.name) if workstation else (self.env, "quendral")
        self.program_process = self.start([os.path.join(BIN, "quendral"), dossier, user, *arguments], name, env=env)
        self.program = self.application("quendral", self.program_process.pid)
        return self.program

    def main_window(self, program=None, weighing=True):
        """The program's main window, once its bridges show a weight (or only once it is shown, when they need not)."""
        main = self.window(program or self.program, re.compile(r"^Quendral - "), 60)
        if weighing:
            main.find(role="filler", name=re.compile(r" kg "), timeout=60)
        return main

    def drive_on(self, bridge, kg):
        """In the simulator, a truck of so many kilograms drives onto a bridge."""
        tabs = self.simulator.all(role="page tab", name=f"Weegbrug {bridge}")
        if tabs:
            self.click(tabs[0])
        self.fill(self.simulator.find(role="spin button"), str(kg))
        self.click(self.simulator.button("Oprijden"))

    def show_tab(self, application, name):
        """Brings a page to the front by its tab, scrolling the tabs as far as it takes."""
        for _ in range(20):
            tab = application.find(role="page tab", name=name)
            bar = Node(tab.accessible.get_parent())
            left = bar.extents()[0]
            right = min([node.extents()[0] for node in application.all(role="push button", name="Scroll Right")
                         if node.extents()[1] == bar.extents()[1]], default=bar.extents()[0] + bar.extents()[2])
            x = tab.centre()[0]
            if left <= x < right:
                if not tab.state("focused"):  # what Qt says of the current tab
                    self.click(tab)
                return
            scroll = application.find(role="push button", name="Scroll Left" if x < left else "Scroll Right")
            self.click(scroll, settle=0.1)
        raise RoadFailed(f"the tab {name!r} stays out of sight")

    def station(self, main, bridge):
        return main.find(role="frame", name=re.compile(rf"^Weegbrug {bridge} "))

    def choose(self, window_title, cell, button="OK"):
        """In a search window, clicks the row that shows the text, and the button."""
        window = self.window(self.program, window_title)
        self.click(window.find(role="table cell", name=cell))
        self.click(window.button(button))

    def last_row(self, table="weeg"):
        return self.rows(f"select coalesce(max(row_id), 0) as last from {table}")[0]["last"]

    def application(self, name, pid=None, timeout=60.0):
        """An application on the accessibility bus by its name, and its process where several run under one name."""
        desktop = Node(self.atspi.get_desktop(0))

        def look():
            for child in desktop.children():
                if child.name == name and (pid is None or child.accessible.get_process_id() == pid):
                    return child
            return None

        return wait_for(f"the application {name} on the accessibility bus", look, timeout)

    def window(self, application, name, timeout=20.0, test=None):
        """A top-level window of the application, by its title, and one that passes the test when that is given."""

        def look():
            for child in application.children():
                if child.showing and matches(name, child.name) and (test is None or test(child)):
                    return child
            return None

        return wait_for(f"the window {name!r}", look, timeout)

    def menu(self, window, *path):
        """Clicks its way along a path of menu entries, from the window's menu bar."""
        self.click(window.find(role="menu bar").find(role="menu item", name=path[0]))
        for name in path[1:]:
            # The open menus are windows of their own.
            self.click(wait_for(f"the menu entry {name!r}", lambda: [
                node for node in self.program.all(role="menu item", name=name)
                if node.accessible.get_parent().get_role_name() != "menu bar"], 10)[0])

    # Input, as the user gives it

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *map(str, arguments)], env=self.env, check=True, timeout=30)

    def bring_forward(self, node):
        """Activates the top-level window that holds the node, as a click on its task would: a click lands on
        what is in front."""
        window = node.window()
        if window is None or window.role == "application":
            return
        title, pid = window.name, node.accessible.get_process_id()
        active = subprocess.run(["xdotool", "getactivewindow", "getwindowpid", "getwindowname"], env=self.env,
                                capture_output=True, text=True).stdout.split("\n")
        if active[:2] == [str(pid), title]:
            return
        # By its process too, since two programs on one screen show windows of the same title.
        found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name",
                                "^" + re.escape(title) + "$"], env=self.env, capture_output=True, text=True).stdout.split()
        if found:
            self.xdotool("windowactivate", "--sync", found[-1])
            time.sleep(0.2)

    def click(self, node, settle=0.3):
        wait_for(f"{node} to be enabled", lambda: node.enabled, 10)
        self.bring_forward(node)
        x, y = node.centre()
        if not (0 <= x < SCREEN[0] and 0 <= y < SCREEN[1]):
            raise RoadFailed(f"{node} is off the screen, at {x},{y}")
        # A move with --sync to where the pointer stands already waits for a motion that never comes.
        if self.pointer() != (x, y):
            self.xdotool("mousemove", "--sync", x, y)
        self.xdotool("click", 1)
        time.sleep(settle)

    def pointer(self):
        where = subprocess.run(["xdotool", "getmouselocation", "--shell"], env=self.env, capture_output=True,
                               text=True).stdout
        place = dict(line.split("=", 1) for line in where.split())
        return int(place.get("X", -1)), int(place.get("Y", -1))

    def type(self, text, settle=0.2):
        self.xdotool("type", "--delay", 30, text)
        time.sleep(settle)

    def key(self, *keys, settle=0.3):
        self.xdotool("key", "--delay", 60, *keys)
        time.sleep(settle)

    def fill(self, node, text):
        """Clicks into a field, selects what it holds and types over it."""
        self.click(node)
        self.key("ctrl+a")
        self.type(text)

    def answer(self, application, button, question=None, timeout=20.0):
        """Presses a button of the message box that asks (the question's text, when given, must be in it)."""

        def look():
            for window in application.children():
                if not window.showing or window.role not in ("dialog", "alert", "frame", "window"):
                    continue
                if question is not None and not any(question in node.name or question in node.text
                                                    for node in window.walk()):
                    continue
                found = window.all(role="push button", name=button)
                if found:
                    return found[0]
            return None

        self.click(wait_for(f"a question with {button!r}", look, timeout))

    # What the devices heard, what was stored, and how busy the program is

    def journal(self, port):
        """All that the simulator's devices heard on a port, in one text."""
        if not os.path.exists(self.journal_file):
            return ""
        prefix = port + " "
        with open(self.journal_file, errors="replace") as lines:
            return "".join(line[len(prefix):].rstrip("\n") for line in lines if line.startswith(prefix))

    def expect_heard(self, port, *frames, timeout=30.0):
        """Waits until the frames have come in on the port, in this order; others may come between them."""

        def heard():
            text, at = self.journal(port), 0
            for frame in frames:
                at = text.find(frame, at)
                if at < 0:
                    return False
                at += len(frame)
            return True

        wait_for(f"{' then '.join(frames)} on {port}", heard, timeout)

    def database(self, dossier="DEMO"):
        path = os.path.join(self.programs, f"{dossier}.DOS", "DATA", "velton.db")
        connection = sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=10)
        connection.row_factory = sqlite3.Row
        return connection

    def rows(self, sql, *values):
        with self.database() as connection:
            return [dict(row) for row in connection.execute(sql, values)]

    def processor_seconds(self, process):
        with open(f"/proc/{process.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        ticks = os.sysconf("SC_CLK_TCK")
        return (int(fields[11]) + int(fields[12])) / ticks

    def memory_kb(self, process):
        with open(f"/proc/{process.pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    def expect_idle(self, seconds=10.0, most=0.15):
        """Over `seconds` without input, the last program started uses at most `most` of one processor."""
        process = self.program_process
        if process.poll() is not None:
            raise RoadFailed(f"the program ended, with {process.returncode}")
        before, memory_before, start = self.processor_seconds(process), self.memory_kb(process), time.monotonic()
        time.sleep(seconds)
        used = (self.processor_seconds(process) - before) / (time.monotonic() - start)
        grown = self.memory_kb(process) - memory_before
        log(f"idle: {used:.1%} of a processor, memory {grown:+d} kB over {seconds:.0f} s")
        if used > most:
            raise RoadFailed(f"the program is not idle: {used:.0%} of a processor over {seconds:.0f} quiet seconds")


class Workstation:
    """Another workstation on the desk's dossier, on the same screen: a program folder and a home of its own, a tmq.ini
    that gives its name, the desk's ports.ini, so that it reaches the same devices, and the desk's dossier. A dossier on
    a server is the same database reached from the dossier's folder, which is copied with its key; an embedded one is
    the desk's own folder, as two programs on one machine share it."""

    def __init__(self, desk, name, dossier="DEMO"):
        self.name = name
        folder = os.path.join(desk.folder, name)
        self.programs, self.home = os.path.join(folder, "program"), os.path.join(folder, "home")
        os.makedirs(self.programs)
        os.makedirs(self.home)
        with open(os.path.join(self.programs, "tmq.ini"), "w") as ini:
            ini.write(f"machine={name}\n")
        shutil.copy(os.path.join(desk.programs, "ports.ini"), self.programs)
        own = os.path.join(desk.programs, f"{dossier}.DOS")
        if os.path.exists(os.path.join(own, "DATA", "server.json")):
            shutil.copytree(own, os.path.join(self.programs, f"{dossier}.DOS"), symlinks=True)
        else:
            os.symlink(own, os.path.join(self.programs, f"{dossier}.DOS"))
        self.env = dict(desk.env, HOME=self.home, USERPROFILE=self.home, QUENDRAL_HOME=self.programs)


def modbus_ascii(slave, function, fields):
    """A Modbus ASCII frame as the program sends it: ":" + address + function + fields + LRC + CR LF, in hex."""
    body = f"{slave:02X}{function:02X}" + "".join(fields)
    check = (-sum(bytes.fromhex(body))) & 0xFF
    return f":{body}{check:02X}\\x0D\\x0A"


def modbus_rtu(slave, function, data):
    """A Modbus RTU frame as the journal shows it: address, function, the data bytes and the CRC, low byte first."""
    frame = bytes([slave, function]) + bytes(data)
    crc = 0xFFFF
    for byte in frame:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return journalled(frame + bytes([crc & 0xFF, crc >> 8]))


def journalled(data):
    """Bytes as the simulator's journal writes them: printable ones as they are, the others as \\xHH."""
    return "".join(chr(byte) if 0x20 <= byte < 0x7F and byte != 0x5C else f"\\x{byte:02X}" for byte in data)


def run(road):
    """Runs a road and ends the process with its outcome."""
    started = time.monotonic()
    try:
        road()
    except RoadFailed:
        sys.exit(1)
    log(f"passed in {time.monotonic() - started:.0f} s")
