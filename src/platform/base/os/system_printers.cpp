/*
 * Looks up the printing library's entry function by name and calls it once, keeping the table that
 * it returns.
 */
#include "platform/base/os/system_printers.h"

#include "platform/base/os/deferred.h"

#include <QCoreApplication>

namespace quendral {

const SystemPrintService& systemPrintService()
{
    // If this throws, the next call tries again.
    static const SystemPrintService* const service = reinterpret_cast<const SystemPrintService* (*)()>(
        libraryFunction(qPrintable(QCoreApplication::applicationDirPath() + "/../lib/libquendral-printers.so"),
                        "quendral_systemPrintService"))();
    return *service;
}

} // namespace quendral
