#pragma once

namespace quendral {

/// `tagreader_tcp`, the window of a tag reader on TCP.
void registerTagReaderWindow();

} // namespace quendral
