// Opening a file for reading, saying why it could not be opened.
#pragma once

#include "fw/stream.h"

namespace fw::detail {

enum class OpenRefusal { kNone, kCannotOpen, kNotRegularFile };

// ReadFile's stream, or null with the refusal set. Something other than a regular file is
// refused before it is opened, and again should one take the name's place meanwhile; nothing
// waits on a FIFO or a device.
Stream OpenForReading(const String& path, OpenRefusal& refusal);

}  // namespace fw::detail
