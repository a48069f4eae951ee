#pragma once

namespace quendral {

// Each registers the forms of the file that it is named after.
void registerPrinterSetup();
void registerPrinterList();
void registerPaperTypes();
void registerDocumentFlow();
void registerReportEditor();

} // namespace quendral
