// Reading a data file of the program folder (the disclosure text, the text
// library, the annuity table): opened without waiting and read only when it
// is a regular file, since a FIFO would hang the program until a writer came
// and a device has no end; never more than the caller's limit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace kel {
// Up to length bytes from offset; nothing when the file is missing, not a
// regular file or cannot be read.  Fewer bytes where the file ends first.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::uint64_t offset,
                                           std::size_t length);
}  // namespace kel
