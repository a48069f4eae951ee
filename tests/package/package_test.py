"""The Debian package, made from what the build has made: unpacked into an empty folder, its quendral-admin makes a
demo dossier and its quendral opens it, off screen, with nothing of the build tree to lean on.

Run by ctest as package.Debian, after a whole build (the package holds every program and library).
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

BUILD = os.environ["QUENDRAL_BUILD"]
PREFIX = "usr/lib/quendral"


def fail(why):
    print("FAILED: " + why, flush=True)
    sys.exit(1)


def run(*command, **options):
    done = subprocess.run(command, capture_output=True, text=True, **options)
    if done.returncode != 0:
        fail(f"{' '.join(command)} ended with {done.returncode}:\n{done.stdout}{done.stderr}")
    return done.stdout


def make_package(folder):
    run("cpack", "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-B", folder)
    made = [name for name in os.listdir(folder) if name.endswith(".deb")]
    if len(made) != 1 or not re.fullmatch(r"quendral_\d+\.\d+\.\d+_[a-z0-9]+\.deb", made[0]):
        fail(f"the package is not one quendral_<version>_<architecture>.deb: {made}")
    return os.path.join(folder, made[0])


def check_control(package):
    fields = run("dpkg-deb", "--field", package)
    for wanted in ("Depends: .*libqt6widgets6", "Depends: .*libqt6printsupport6", "Depends: .*libqt6serialport6",
                   "Depends: .*libpq5", "Depends: .*qt6-qpa-plugins",
                   "Depends: .*libfreexl1", "Recommends: .*libreoffice-writer"):
        if not re.search(wanted, fields):
            fail(f"the control file lacks {wanted!r}:\n{fields}")
    listed = run("dpkg-deb", "--contents", package)
    for path in ("./usr/bin/quendral", "./usr/bin/quendral-admin", "./usr/bin/quendral-sim", f"./{PREFIX}/bin/quendral",
                 f"./{PREFIX}/bin/quendral-script", f"./{PREFIX}/bin/quendral-xls",
                 f"./{PREFIX}/lib/libquendral-printers.so", f"./{PREFIX}/lib/libquendral-serial.so",
                 f"./{PREFIX}/lib/libquendral-bus.so",
                 f"./{PREFIX}/share/quendral/menus/app.menu", "./usr/share/applications/quendral.desktop",
                 "./usr/share/icons/hicolor/scalable/apps/quendral.svg", "./usr/share/man/man1/quendral.1.gz",
                 "./usr/share/man/man1/quendral-admin.1.gz", "./usr/share/man/man1/quendral-sim.1.gz",
                 "./usr/share/doc/quendral/copyright"):
        if not re.search(rf" {re.escape(path)}$", listed, re.MULTILINE):
            fail(f"the package lacks {path}")
    if "/tests/" in listed or "_test" in listed:
        fail("the package holds tests")


def lint(package):
    if shutil.which("lintian") is None:
        print("lintian is not on this machine: the package is not linted", flush=True)
        return
    done = subprocess.run(["lintian", "--fail-on", "error", package],
                          capture_output=True, text=True)
    errors = [line for line in done.stdout.splitlines() if line.startswith("E:")]
    if done.returncode != 0 or errors:
        fail("lintian reports errors:\n" + done.stdout + done.stderr)


def try_unpacked(package, folder):
    root, home = os.path.join(folder, "root"), os.path.join(folder, "home")
    os.makedirs(home)
    run("dpkg-deb", "--extract", package, root)
    binaries = os.path.join(root, PREFIX, "bin")
    for path, _, files in os.walk(os.path.join(root, PREFIX)):
        for name in files:
            with open(os.path.join(path, name), "rb") as file:
                if os.path.realpath(BUILD).encode() in file.read():
                    fail(f"{os.path.join(path, name)} names the build folder")
    env = {key: value for key, value in os.environ.items() if not key.startswith(("QUENDRAL", "LD_"))}
    env.update(QUENDRAL_HOME=home, HOME=home, USERPROFILE=home, QT_QPA_PLATFORM="offscreen", LANG="C.UTF-8")
    run(os.path.join(binaries, "quendral-admin"), "create", "DEMO", "--demo", env=env, cwd=folder, timeout=120)
    if not os.path.exists(os.path.join(home, "DEMO.DOS", "DATA", "velton.db")):
        fail("quendral-admin made no demo dossier")

    # The unpacked program opens the dossier and ends when the system asks.
    stop(start_program(binaries, env, folder, "quendral"), home, folder, "quendral")

    # An update package of the same version, signed, waits in the program folder: the program installs it in Ruza,
    # and starts again from there.
    key = os.path.join(folder, "publisher.key")
    run(os.path.join(binaries, "quendral-admin"), "keys", key, env=env, cwd=folder)
    shutil.copy(key + ".pub", os.path.join(home, "update.pub"))
    run(os.path.join(binaries, "quendral-admin"), "package", os.path.join(root, PREFIX), "--key", key, "--output",
        os.path.join(home, "Download"), env=env, cwd=folder)
    updating = start_program(binaries, env, folder, "updating")
    installed = os.path.join(home, "Ruza", "bin", "quendral")
    deadline = time.monotonic() + 60
    while not (restarted := running(installed)):
        if time.monotonic() > deadline:
            fail(f"the update package's program does not run ({updating.poll()}):\n{tail(folder, 'updating')}")
        time.sleep(0.2)
    if updating.wait(30) != 0:
        fail(f"the program that installed the update ended with {updating.returncode}:\n{tail(folder, 'updating')}")
    try:
        wait_for_login(home, folder, "updating", lambda: False, count=2)
    finally:
        os.kill(restarted, signal.SIGTERM)
    deadline = time.monotonic() + 30
    while running(installed) and time.monotonic() < deadline:
        time.sleep(0.2)
    if running(installed):
        os.kill(restarted, signal.SIGKILL)
        fail("the updated program did not end when asked")

    # The programs on the path start the version in Ruza from now on.
    with open(os.path.join(root, "usr", "bin", "quendral-admin")) as launcher:
        if f"/{PREFIX}/bin/quendral-admin" not in launcher.read():
            fail("quendral-admin on the path does not start the package's program")
    if "Usage: quendral-admin" not in run(os.path.join(root, "usr", "bin", "quendral-admin"), "--help", env=env):
        fail("quendral-admin on the path does not start the updated version")


def start_program(binaries, env, folder, name):
    output = open(os.path.join(folder, name + ".log"), "w")
    return subprocess.Popen([os.path.join(binaries, "quendral"), "DEMO", "DEMO"], env=env, cwd=folder, stdout=output,
                            stderr=output, stdin=subprocess.DEVNULL, start_new_session=True)


def stop(program, home, folder, name):
    """Waits until the program has opened the dossier, and asks it to end."""
    try:
        wait_for_login(home, folder, name, lambda: program.poll() is not None)
        program.send_signal(signal.SIGTERM)
        if program.wait(30) != 0:
            fail(f"the unpacked program ended with {program.returncode}:\n{tail(folder, name)}")
    finally:
        if program.poll() is None:
            os.killpg(program.pid, signal.SIGKILL)


def wait_for_login(home, folder, name, ended, count=1):
    deadline = time.monotonic() + 60
    while logins(home) < count:
        if ended() or time.monotonic() > deadline:
            fail(f"the unpacked program did not open the dossier:\n{tail(folder, name)}")
        time.sleep(0.2)


def running(program):
    """The process id of the program, when one runs."""
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            if os.readlink(f"/proc/{pid}/exe") == program:
                return int(pid)
        except OSError:
            pass
    return None


def end_programs_in(folder):
    """Ends what runs from the folder, such as a program that restarted itself, whatever the outcome."""
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            if os.readlink(f"/proc/{pid}/exe").startswith(folder + os.sep):
                os.kill(int(pid), signal.SIGKILL)
        except OSError:
            pass


def tail(folder, name):
    with open(os.path.join(folder, name + ".log"), errors="replace") as output:
        return output.read()[-3000:]


def logins(home):
    """How often the program has opened the demo dossier, by its log."""
    count = 0
    for path, _, files in os.walk(os.path.join(home, "Log")):
        for name in files:
            with open(os.path.join(path, name), errors="replace") as log:
                count += len(re.findall(r"logged in to DEMO\.DOS", log.read()))
    return count


def main():
    started = time.monotonic()
    folder = tempfile.mkdtemp(prefix="quendral-package-")
    try:
        package = make_package(folder)
        print(f"made {os.path.basename(package)}, {os.path.getsize(package) // 1_000_000} MB, in "
              f"{time.monotonic() - started:.0f} s", flush=True)
        check_control(package)
        try_unpacked(package, folder)
        lint(package)
    finally:
        end_programs_in(folder)
        shutil.rmtree(folder, ignore_errors=True)
    print(f"passed in {time.monotonic() - started:.0f} s", flush=True)


main()
