#!/usr/bin/env python3
"""Lists the program's functions that a start runs, for src/app/start_functions.txt.

    benchmarks/start/list_start_functions.py [BUILD]   (default: build)

Starts build/bin/quendral on a new demo dossier under callgrind until it takes work, with its lanes' windows open (the
ready probe of start_to_work_vs_qt), and writes the names, as the compiler wrote them, of the functions of the program
that ran: on every thread, since a worker's first call of a function maps its page of code as the main thread's does.
The link puts those together at the front of the program's code (see src/app/CMakeLists.txt). Run it again when a
start has changed much; a function that the list misses, or names no longer, is only placed as any other.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
LIST = ROOT / "src/app/start_functions.txt"


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build").resolve()
    program = build / "bin/quendral"
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, QUENDRAL_HOME=home, HOME=home, USERPROFILE=home, XDG_RUNTIME_DIR=home,
                   XDG_CONFIG_HOME=home, XDG_CACHE_HOME=home, QT_QPA_PLATFORM="offscreen")
        subprocess.run([build / "bin/quendral-admin", "create", "DEMO", "--demo"], env=env, check=True,
                       stdout=subprocess.DEVNULL)
        Path(home, "tmq.ini").write_text("dossier=DEMO.DOS\nuser=DEMO\n")
        profiles = Path(home, "profiles")
        # A first start fills the caches that every later start finds (the theme's drawings); the second is listed.
        for _ in range(2):
            shutil.rmtree(profiles, ignore_errors=True)
            profiles.mkdir()
            # One profile for each process: one that the program forks writes its own when it ends.
            done = subprocess.run(["valgrind", "--tool=callgrind", "--demangle=no",
                                   f"--callgrind-out-file={profiles}/%p", program],
                                  env=dict(env, LD_PRELOAD=str(build / "lib/libready_probe.so"),
                                           READY_PROBE_FILE=str(Path(home, "ready")), READY_PROBE_STATIONS="1"),
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if done.returncode != 43:
                sys.exit(f"quendral ended with {done.returncode} before it took work")
        names = set()
        for profile in profiles.iterdir():
            names |= ran(profile.read_text(errors="replace"), str(program.resolve()))
    LIST.write_text("".join(name + "\n" for name in sorted(names)))
    print(f"{len(names)} functions in {LIST.relative_to(ROOT)}")


def ran(profile, program):
    """The functions of the program that have costs of their own in a callgrind profile."""
    objects, functions, names = {}, {}, set()
    current_object = None
    for line in profile.splitlines():
        found = re.match(r"^(c?ob|c?fn|c?fi|c?fe)=\((\d+)\)(?: (.*))?$", line)
        if not found:
            continue
        kind, number, name = found.groups()
        table = objects if kind.endswith("ob") else functions if kind.endswith("fn") else None
        if table is not None and name is not None:
            table[number] = name
        if kind == "ob":
            current_object = objects[number]
        # Valgrind places the code of a section it does not know, such as the one that the list makes, in no object.
        elif kind == "fn" and current_object in (program, "???"):
            name = functions[number].split("'")[0]  # callgrind marks a recursive call so
            # The linker puts static initialisers together already; an address is a function without a name.
            initialiser = name.startswith(("_GLOBAL__sub_I_", "__cxx_global_var_init"))
            if not initialiser and re.fullmatch(r"[A-Za-z_][\w$.]*", name):
                # A constructor or destructor that is the same for a whole object as for a base is made once, in the
                # section of the base's (C2, D2), whichever of its names the profile gives.
                names |= {name, re.sub(r"([CD])1E", r"\g<1>2E", name)}
    return names


if __name__ == "__main__":
    main()
