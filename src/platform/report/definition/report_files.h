#pragma once

#include "platform/report/definition/definition.h"
#include "platform/report/texts.h"

namespace quendral {

/// The two kinds of definition file. They have one format.
inline const QString reportExtension = ".report";
inline const QString labelExtension = ".label";

/// The path of the definition of that name, in any letter case, in the first folder that has it; empty when none has.
/// A name without extension is a report's, or else a label's.
QString findReport(const QString& name, const QStringList& folders);

/// The paths of the report and label definitions in a folder, sorted.
QStringList reportsIn(const QString& folder);

/// Finds and reads a definition with all that it includes. `name` may also be a full path. Raises ReportError, which
/// names the file and the line.
ReportDefinition loadReport(const QString& name, const QStringList& folders);

/// The same for a definition's text; `path` is what messages call it.
ReportDefinition parseReport(const QString& text, const QString& path = "rapport", const QStringList& folders = {});

/// The text that parseReport() reads back, for a definition that has bands and no columns.
QString reportSource(const ReportDefinition& definition);

/// Copies a definition into the folder of a site's own reports and gives the copy's path. An earlier copy that differs
/// is kept as NAME.1.bak, NAME.2.bak and so on. Raises FileError.
QString makeUserCopy(const QString& path, const QString& userFolder);

} // namespace quendral
