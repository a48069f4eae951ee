#pragma once

#include "platform/base/value.h"

#include <QString>

#include <vector>

namespace quendral {

/// What the sheet of a storage place shows: the text of A6, and for each weighing the cells of columns A to K.
struct StorageSheet {
    QString lot;
    std::vector<std::vector<Value>> rows;
};

/// The sheet of the weighings of a storage place, read in stored order.
StorageSheet storageSheet(const QString& mergeProject, const QString& storagePlace);

/// Fills a copy of the sheet template and writes it as `target` (.xls): A6, a row for each weighing from row 11, and
/// their sum in K10. The template itself stays as it is. Runs the spreadsheet program without a screen, so it takes
/// seconds: call it from background work. Raises Error.
void writeStorageSheet(const QString& templatePath, const QString& target, const StorageSheet& sheet);

} // namespace quendral
