// Reading outside files without hanging on them: opened without waiting (a
// FIFO would block until a writer comes) and read only when it is a regular
// file (a device or a link to /dev/zero has no size to bound the read by),
// never more than the caller's limit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace kel {

enum class FileReadResult { Read, Missing, NotRegular, TooLarge, Failed };

// Fills text with the file's bytes when it is a regular file of at most
// maxBytes; otherwise text stays empty and the result says why.
FileReadResult ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& text);

// The reason of a failed read in words ("it is not a regular file"), empty
// for Read.
std::string DescribeFileRead(FileReadResult result, std::size_t maxBytes);

// Up to length bytes from offset of a data file of the program folder (the
// disclosure text, the text library, the annuity table); nothing when the
// file is missing, not a regular file or cannot be read.  Fewer bytes where
// the file ends first.
std::optional<std::string> ReadRegularFileRange(const std::filesystem::path& path, std::uint64_t offset,
                                                std::size_t length);

}  // namespace kel
