// Reading a whole outside file whose size is bounded: opened without waiting
// (a FIFO would block until a writer comes) and read only when it is a
// regular file (a device or a link to /dev/zero has no size to bound the
// read by), at most a given number of bytes.
#pragma once
#include <cstddef>
#include <string>

namespace kel {

enum class FileReadResult { Read, Missing, NotRegular, TooLarge, Failed };

// Fills text with the file's bytes when it is a regular file of at most
// maxBytes; otherwise text stays empty and the result says why.
FileReadResult ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& text);

// The reason of a failed read in words ("it is not a regular file"), empty
// for Read.
std::string DescribeFileRead(FileReadResult result, std::size_t maxBytes);

}  // namespace kel
