#include "platform/io/formats/dbf.h"
#include "platform/base/error.h"

using namespace quendral;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    try {
        parseDbf(bytes, bytes, "fuzz");
    } catch (const FileError&) {
        // The only way that reading may fail.
    }
    return 0;
}
