"""A stock Modbus ASCII server, slave 1, on the serial device named in the argument."""

import asyncio
import os
import sys

from pymodbus.datastore import ModbusSequentialDataBlock, ModbusServerContext, ModbusSlaveContext
from pymodbus.server.async_io import ModbusSerialServer
from pymodbus.transaction import ModbusAsciiFramer


async def serve():
    slave = ModbusSlaveContext(
        co=ModbusSequentialDataBlock(0, [False] * 256),
        hr=ModbusSequentialDataBlock(0, [0] * 64),
        zero_mode=True,
    )
    context = ModbusServerContext(slaves={1: slave}, single=False)
    server = ModbusSerialServer(context, ModbusAsciiFramer, port=sys.argv[1], baudrate=9600)
    await server.start()
    print("ready", flush=True)
    # Ends with the test, also when that crashes.
    await asyncio.get_running_loop().run_in_executor(None, sys.stdin.read)
    os._exit(0)


asyncio.run(serve())
