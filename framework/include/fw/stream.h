// Files and byte streams.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "fw/string.h"

namespace fw {

// A file opened for reading or writing; closed when the last reference goes.
class TStream {
  public:
    TStream(std::FILE* file, bool writing, int64_t size);
    ~TStream();
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;

    std::FILE* File() const { return file_; }
    bool Writing() const { return writing_; }
    int64_t Size() const { return size_; }  // measured at opening
    int64_t Position() const { return pos_; }
    void Advance(int64_t n) { pos_ += n; }
    // A read met the real end of the data: from then on the stream is at its end.
    void ReachedEnd() { atEnd_ = true; }
    bool AtEnd() const { return atEnd_; }
    void Close();

  private:
    std::FILE* file_;
    bool writing_;
    int64_t size_;
    int64_t pos_ = 0;
    bool atEnd_ = false;
};

using Stream = std::shared_ptr<TStream>;

// 0 nothing (or neither file nor folder), 1 a regular file, 2 a folder.
int FileType(const String& path);
// The names in a folder, unsorted, without "." and ".." (when skipDots); empty when missing.
std::vector<String> LoadDir(const String& path, int skipDots = 1);
// A stream reading the file's bytes; null when it cannot be opened (or is not a regular file).
Stream ReadFile(const String& path);
// A stream writing a regular file created or emptied; null on failure or when something else
// (a FIFO, a device, a folder) has that name. Never waits.
Stream WriteFile(const String& path);
// Bytes up to LF, NUL or the end, the ending byte consumed, CR dropped anywhere; "" once
// exhausted.
String ReadLine(const Stream& stream);
// The text (one byte per code unit), then CR LF.
void WriteLine(const Stream& stream, const String& text);
// Four bytes little-endian; throws TStreamReadException when fewer remain.
int32_t ReadInt(const Stream& stream);
// Four bytes little-endian; throws TStreamWriteException when no byte could be written.
void WriteInt(const Stream& stream, int32_t value);
// Position reached the size measured at opening, or a read met the real end of the data.
bool Eof(const Stream& stream);
// Writes out what is buffered and closes.
void CloseStream(const Stream& stream);
// Makes the folder holding the running executable the current directory.
void ChangeToProgramFolder(const char* argv0);

}  // namespace fw
