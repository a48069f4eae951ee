"""A PostgreSQL server of a desk's own, on a free port of 127.0.0.1, for a dossier that several workstations share.

It runs in the desk's folder, as `nobody` when the road runs as root (the server refuses root), and ends with the
desk. A machine without the server's programs skips the road.
"""

import glob
import os
import random
import re
import shutil
import subprocess
import time

from desk import RoadFailed, skip


def server_program(name):
    found = sorted(glob.glob(f"/usr/lib/postgresql/*/bin/{name}"), key=lambda path: int(path.split("/")[4]))
    return found[-1] if found else shutil.which(name)


class Server:
    def __init__(self, desk):
        if not server_program("initdb") or not server_program("postgres") or not shutil.which("psql"):
            skip("this machine lacks PostgreSQL's server or psql (see packages.txt)")
        self.desk = desk
        self.folder = os.path.join(desk.folder, "postgres")
        account = {"user": "nobody", "group": "nogroup"} if os.geteuid() == 0 else {}
        os.chmod(desk.folder, 0o711)  # the server's account passes through to its own folder
        os.makedirs(self.folder)
        if account:
            shutil.chown(self.folder, **account)
        initdb = subprocess.run([server_program("initdb"), "-D", os.path.join(self.folder, "data"), "-U", "test",
                                 "--auth=trust", "--encoding=UTF8", "--locale=C.UTF-8", "--no-sync"],
                                capture_output=True, text=True, timeout=120, cwd=self.folder, **account)
        if initdb.returncode != 0:
            raise RoadFailed(f"initdb failed: {initdb.stderr or initdb.stdout}")
        for _ in range(10):
            # Below the ports that the system hands out, so that no client takes it meanwhile.
            self.port = random.randint(15000, 31999)
            if self.start(account):
                return
        raise RoadFailed("the PostgreSQL server does not start")

    def start(self, account):
        process = self.desk.start([server_program("postgres"), "-D", os.path.join(self.folder, "data"), "-h",
                                   "127.0.0.1", "-p", str(self.port), "-k", "", "-F"], f"postgres-{self.port}",
                                  cwd=self.folder, **account)
        state = os.path.join(self.folder, "data", "postmaster.pid")
        deadline = time.monotonic() + 60
        while process.poll() is None and time.monotonic() < deadline:
            if os.path.exists(state) and "\nready" in open(state).read():
                return True
            time.sleep(0.1)
        self.desk.stop(process)
        return False

    def conninfo(self, database):
        return f"host=127.0.0.1 port={self.port} user=test sslmode=disable dbname={database}"

    def create(self, database):
        self.psql("postgres", f"create database {database}")
        return self.conninfo(database)

    def psql(self, database, sql, *values):
        """Runs one statement; its `?` are bound to the values, in order, as psql's quoted variables."""
        numbered = iter(range(1, len(values) + 1))
        statement = re.sub(r"\?", lambda _: f":'v{next(numbered)}'", sql)
        bound = [f"--variable=v{number}={value}" for number, value in enumerate(values, 1)]
        done = subprocess.run(["psql", "-X", "-q", "-A", "-F", "\t", "-P", "footer=off", *bound,
                               self.conninfo(database)], input=statement, capture_output=True, text=True, timeout=30)
        if done.returncode != 0 or done.stderr.strip():
            raise RoadFailed(f"psql {statement!r} failed: {done.stderr}")
        return done.stdout

    def rows(self, database, sql, *values):
        """The rows that a query reads, each a dict of its columns' texts."""
        lines = self.psql(database, sql, *values).splitlines()
        if not lines:
            return []
        names = lines[0].split("\t")
        return [dict(zip(names, line.split("\t"))) for line in lines[1:]]


def reading(server, database):
    return lambda sql, *values: server.rows(database, sql, *values)

